/*
 * Answers static Java method lookups from a small fixed table and reports calls and failed lookups
 * to `Reactions`. A successful lookup hands out a table entry as its handle, which a later call
 * reads back to name the method.
 */
#include "platform/desktop/HostStandIn.h"

#include <algorithm>

namespace desktop {

const HostStandIn::Method HostStandIn::kMethods[4] = {
    {"AppActivity", "showIntestial"},
    {"AppActivity", "closeApp"},
    {"GameInfo", "moreGames"},
    {"GameInfo", "privacyPolicy"},
};

HostStandIn::HostStandIn(std::vector<std::string> missing, Reactions& reactions)
    : missing_(std::move(missing)),
      reactions_(reactions) {}

// A path such as "a/b/AppActivity" is cut to "AppActivity", then joined with the method as
// "AppActivity.closeApp" to search `missing_`. Only the signature "()V", no arguments and no
// result, can match.
bool HostStandIn::getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                                      std::string_view method, std::string_view signature) {
    const auto slash = classPath.rfind('/');
    const std::string_view className =
        slash == std::string_view::npos ? classPath : classPath.substr(slash + 1);
    const std::string qualified = std::string(className) + "." + std::string(method);
    const bool absent = std::find(missing_.begin(), missing_.end(), qualified) != missing_.end();
    for (const Method& m : kMethods) {
        if (absent || signature != "()V" || m.className != className || m.name != method) continue;
        out.env = this;
        out.classRef = const_cast<Method*>(&m);
        out.methodId = const_cast<Method*>(&m);
        // Each success needs one `deleteLocalRef` to bring the count back; a failed lookup adds
        // nothing.
        ++liveRefs_;
        return true;
    }
    reactions_.onHostMissing(className, method);
    return false;
}

void HostStandIn::callStaticVoidMethod(const engine::StaticMethodInfo& info) {
    const auto* m = static_cast<const Method*>(info.methodId);
    if (m) reactions_.onHostCall(m->className, m->name);
}

void HostStandIn::deleteLocalRef(const engine::StaticMethodInfo& info) {
    if (info.classRef) --liveRefs_;
}

}  // namespace desktop
