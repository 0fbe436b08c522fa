/*
 * Resolves a Java class and method to an entry of kHostMethods, then reads that entry back when
 * the call is made and reports it to the reactions. A successful lookup counts one live class
 * reference, so each needs one matching deleteLocalRef for the count to return to zero.
 */
#include "platform/common/HostStandIn.h"

#include <algorithm>

namespace platform::common {

const HostMethodName* findHostMethod(std::string_view className, std::string_view method) {
    for (const HostMethodName& m : kHostMethods)
        if (m.className == className && m.method == method) return &m;
    return nullptr;
}

HostStandIn::HostStandIn(std::vector<std::string> missing, Reactions& reactions)
    : missing_(std::move(missing)),
      reactions_(reactions) {}

bool HostStandIn::getStaticMethodInfo(engine::StaticMethodInfo& out, std::string_view classPath,
                                      std::string_view method, std::string_view signature) {
    // Keeps what follows the last slash: "a/b/GameInfo" gives "GameInfo", and a path with no slash
    // is used whole.
    const auto slash = classPath.rfind('/');
    const std::string_view className =
        slash == std::string_view::npos ? classPath : classPath.substr(slash + 1);
    const std::string qualified = std::string(className) + "." + std::string(method);
    const bool absent = std::find(missing_.begin(), missing_.end(), qualified) != missing_.end();
    const HostMethodName* m = findHostMethod(className, method);
    // A refused lookup leaves `out` and the reference count untouched.
    if (absent || signature != "()V" || !m) {
        reactions_.onHostMissing(className, method);
        return false;
    }
    out.env = this;
    // The table entry serves as both handles. It is constant, so the cast only fits the field's
    // type and nothing may write through it.
    out.classRef = const_cast<HostMethodName*>(m);
    out.methodId = const_cast<HostMethodName*>(m);
    ++liveRefs_;
    return true;
}

void HostStandIn::callStaticVoidMethod(const engine::StaticMethodInfo& info) {
    const auto* m = static_cast<const HostMethodName*>(info.methodId);
    if (m) reactions_.onHostCall(m->className, m->method);
}

void HostStandIn::deleteLocalRef(const engine::StaticMethodInfo& info) {
    if (info.classRef) --liveRefs_;
}

}  // namespace platform::common
