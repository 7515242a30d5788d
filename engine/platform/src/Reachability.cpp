/*
 * Tells whether some non-loopback interface is up, running and has an IPv4 or IPv6 address. No
 * remote host is contacted, so a local network without internet access also counts as reachable.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

NetworkReachability ProbeReachability() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before its
        // family is read.
        bool hasAddress = i->ifa_addr &&
                          (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        bool upAndRunning = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        reachable = hasAddress && upAndRunning && !(i->ifa_flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}

}  // namespace engine
