#pragma once

#include "engine/host/JavaStaticCalls.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform::common {

// The four host methods the game calls, all `()V` static methods of the host's Java side.
enum class HostMethod { ShowInterstitial, CloseApp, MoreGames, PrivacyPolicy };

struct HostMethodName {
    std::string_view className;  // simple name: AppActivity, GameInfo
    std::string_view method;
    HostMethod id;
};

inline constexpr std::array<HostMethodName, 4> kHostMethods{{
    {"AppActivity", "showIntestial", HostMethod::ShowInterstitial},
    {"AppActivity", "closeApp", HostMethod::CloseApp},
    {"GameInfo", "moreGames", HostMethod::MoreGames},
    {"GameInfo", "privacyPolicy", HostMethod::PrivacyPolicy},
}};

// The entry of kHostMethods for a simple class name and method; null for any other.
const HostMethodName* findHostMethod(std::string_view className, std::string_view method);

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
    std::vector<std::string> missing_;
    Reactions& reactions_;
    int liveRefs_ = 0;
};

}  // namespace platform::common
