#pragma once

#include <boost/asio/ip/address.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace freetaker::server {

// The reverse proxies (nginx) whose X-Forwarded-For header is believed. A request from anyone else
// is the peer's own, whatever header it sends.
class TrustedProxies {
 public:
  TrustedProxies() = default;
  // Each entry an IP address; nullopt with the bad entry named in error.
  static std::optional<TrustedProxies> Parse(const std::vector<std::string>& addresses, std::string& error);

  bool Contains(const boost::asio::ip::address& address) const;

  // The client behind a request: the peer, or when the peer is a trusted proxy, the nearest address
  // in X-Forwarded-For (read from its end) that is not a trusted proxy itself.
  boost::asio::ip::address ClientOf(const boost::asio::ip::address& peer,
                                    std::string_view forwardedFor) const;

  // An IPv4 client reaching an IPv6 socket as its IPv4 address.
  static boost::asio::ip::address Plain(const boost::asio::ip::address& address);

 private:
  std::vector<boost::asio::ip::address> proxies_;
};

}  // namespace freetaker::server
