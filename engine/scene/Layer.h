#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace engine {

class Event;
enum class KeyCode : int;

// A full-screen node that a screen class derives from.
class Layer : public Node {
public:
    explicit Layer(Engine& engine);

    // The screen's set-up; false only when the layer itself cannot be set up.
    virtual bool init();
    // Called by a key listener the screen registers; screens ignore keys they do not use.
    virtual void onKeyReleased(KeyCode code, Event* event);

    // The screen class, as the scene dump and the transition events name it.
    virtual std::string_view screenName() const { return "Layer"; }

    // The picture the renderer shows in the margins around the design area while this screen
    // runs: a wider and taller companion of the screen's full-screen background, centred on
    // the design area at its scale, so the background seems to go on past the design edge.
    // Empty (the default) leaves the margins the clear colour. Not part of the node tree.
    void setMarginArt(std::string picturePath) { marginArt_ = std::move(picturePath); }
    const std::string& marginArt() const { return marginArt_; }

    std::string_view typeName() const override { return "Layer"; }
    void describe(DumpFields& out) const override;

protected:
    // Sends the keys released while this layer runs to onKeyReleased; call once, from init.
    void listenForKeys();

private:
    std::string marginArt_;
};

}  // namespace engine
