#pragma once

namespace engine {

/// How the device can reach the internet.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// Asks the system. On desktop: a local network when a non-loopback interface with an address
/// is up and running, else not reachable (there is no carrier network on desktop).
NetworkReachability ProbeReachability();

}  // namespace engine
