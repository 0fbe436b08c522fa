#pragma once

#include "engine/host/JavaStaticCalls.h"

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Answers for the host's Java side where there is none: the four host methods of
// AppActivity and GameInfo, less those named missing. Classes are matched by simple name.
class HostStandIn final : public engine::JavaStaticCalls {
public:
    // What the host does about a call or a failed lookup.
    class Reactions {
    public:
        virtual ~Reactions() = default;
        virtual void onHostCall(std::string_view className, std::string_view method) = 0;
        virtual void onHostMissing(std::string_view className, std::string_view method) = 0;
    };

    // `missing` holds "CLASS.METHOD" names; `reactions` must outlive the stand-in.
    HostStandIn(std::vector<std::string> missing, Reactions& reactions);
    HostStandIn(std::vector<std::string>, Reactions&&) = delete;

    bool getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                             std::string_view method, std::string_view signature) override;
    void callStaticVoidMethod(const engine::StaticMethodInfo& info) override;
    void deleteLocalRef(const engine::StaticMethodInfo& info) override;

    // Class references handed out and not yet deleted.
    int liveClassRefs() const { return liveRefs_; }

private:
    struct Method {
        std::string_view className;
        std::string_view name;
    };
    static const Method kMethods[4];

    std::vector<std::string> missing_;
    Reactions& reactions_;
    int liveRefs_ = 0;
};

}  // namespace desktop
