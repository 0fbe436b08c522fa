#pragma once

namespace engine {

// Key codes the engine delivers; only the back key has a name the game uses.
enum class KeyCode : int {
    Back = 6,
};

// What an input callback is told about the event beside its touch or key.
class Event {
public:
    enum class Kind { Touch, Keyboard };
    explicit Event(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace engine
