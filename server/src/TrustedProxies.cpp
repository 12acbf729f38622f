#include "TrustedProxies.h"

#include <algorithm>

namespace freetaker::server {

namespace ip = boost::asio::ip;

ip::address TrustedProxies::Plain(const ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return ip::make_address_v4(ip::v4_mapped, address.to_v6());
  return address;
}

std::optional<TrustedProxies> TrustedProxies::Parse(const std::vector<std::string>& addresses,
                                                    std::string& error) {
  TrustedProxies proxies;
  for (const std::string& text : addresses) {
    boost::system::error_code ec;
    auto address = ip::make_address(text, ec);
    if (ec) {
      error = "trusted proxy \"" + text + "\" is not an IP address";
      return std::nullopt;
    }
    proxies.proxies_.push_back(Plain(address));
  }
  return proxies;
}

bool TrustedProxies::Contains(const ip::address& address) const {
  return std::find(proxies_.begin(), proxies_.end(), Plain(address)) != proxies_.end();
}

ip::address TrustedProxies::ClientOf(const ip::address& peer, std::string_view forwardedFor) const {
  ip::address client = Plain(peer);
  // Each proxy appends the address it was reached from; only entries added by trusted proxies count,
  // so the walk stops at the first address that is not one of them.
  while (Contains(client) && !forwardedFor.empty()) {
    const size_t comma = forwardedFor.rfind(',');
    std::string_view entry = comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
    boost::system::error_code ec;
    auto next = ip::make_address(std::string(entry), ec);
    if (ec) break;  // a garbled entry: the last address known is the client
    client = Plain(next);
  }
  return client;
}

}  // namespace freetaker::server
