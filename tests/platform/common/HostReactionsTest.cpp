/*
 * Checks how calls from the game to its host are turned into reactions, first directly through
 * onHostCall and then through HostStandIn, which plays the Java side with lookup, call and delete.
 * A recording subclass notes each reaction as text, so the tests compare plain lists.
 */
#include "platform/common/HostReactions.h"

#include <gtest/gtest.h>

namespace platform::common {
namespace {

// Logs what the shared reactions asked of the host, one word a call.
class RecordingHost final : public HostReactions {
public:
    std::vector<std::string> done;
    // Called for a lookup that fails, whereas unknownCall below is for a call that arrives but
    // matches no reaction.
    void onHostMissing(std::string_view className, std::string_view method) override {
        done.push_back("missing " + std::string(className) + "." + std::string(method));
    }

private:
    // These overrides are private and still run, because the base class calls them through its
    // virtual functions.
    void closeApp() override { done.push_back("close"); }
    void showInterstitial() override { done.push_back("interstitial"); }
    void openPage(std::string_view page) override { done.push_back("open " + std::string(page)); }
    void unknownCall(std::string_view className, std::string_view method) override {
        done.push_back("unknown " + std::string(className) + "." + std::string(method));
    }
};

TEST(HostReactions, EachHostMethodDoesItsOwnThingAndAnyOtherIsOnlyReported) {
    struct Case {
        const char* className;
        const char* method;
        const char* done;
    };
    const Case kCases[] = {
        {"AppActivity", "closeApp", "close"},
        {"AppActivity", "showIntestial", "interstitial"},
        {"GameInfo", "moreGames", "open host/more-games.html"},
        {"GameInfo", "privacyPolicy", "open host/privacy.html"},
        // Neither a method the host lacks nor one of the right name on the wrong class is
        // taken for the advertisement.
        {"AppActivity", "showInterstitial", "unknown AppActivity.showInterstitial"},
        {"GameInfo", "closeApp", "unknown GameInfo.closeApp"},
        {"AppActivity", "", "unknown AppActivity."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        // A new host for each case, so the list holds that case's single entry and an extra
        // reaction would show.
        RecordingHost host;
        host.onHostCall(c.className, c.method);
        EXPECT_EQ(host.done, std::vector<std::string>{c.done});
    }
}

TEST(HostReactions, StandInCallsReachThemAndLookupsOfMissingOrUnknownMethodsFail) {
    RecordingHost host;
    HostStandIn java({"GameInfo.privacyPolicy"}, host);
    // Goes through the steps the game takes. When the lookup fails it stops at once, as there is
    // no reference to delete.
    const auto call = [&](std::string_view classPath, std::string_view method, std::string_view signature) {
        engine::StaticMethodInfo info;
        if (!java.getStaticMethodInfo(info, classPath, method, signature)) return false;
        java.callStaticVoidMethod(info);
        java.deleteLocalRef(info);
        return true;
    };
    EXPECT_TRUE(call("com/riddlewheels/game/GameInfo", "moreGames", "()V"));
    EXPECT_FALSE(call("com/riddlewheels/game/GameInfo", "privacyPolicy", "()V"));
    EXPECT_FALSE(call("com/riddlewheels/game/AppActivity", "showAd", "()V"));
    // The name is right but the signature asks for an int argument, so the lookup fails like one
    // for an unknown method.
    EXPECT_FALSE(call("com/riddlewheels/game/AppActivity", "closeApp", "(I)V"));
    // A class name without its package works too, and the failed lookups before it do not get in
    // its way.
    EXPECT_TRUE(call("AppActivity", "closeApp", "()V"));
    // Five attempts leave five entries: two calls carried out and three lookups reported as
    // missing.
    EXPECT_EQ(host.done, (std::vector<std::string>{
                             "open host/more-games.html", "missing GameInfo.privacyPolicy",
                             "missing AppActivity.showAd", "missing AppActivity.closeApp", "close"}));
    EXPECT_EQ(java.liveClassRefs(), 0);
}

}  // namespace
}  // namespace platform::common
