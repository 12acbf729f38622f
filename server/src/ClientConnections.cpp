/*
 * Limits open connections per client address with a mutex-guarded count. TryAcquire raises the
 * count and hands out a Slot whose destructor lowers it through Release, so the ClientConnections
 * object must outlive its slots.
 */
#include "ClientConnections.h"

namespace freetaker::server {

ClientConnections::Slot::~Slot() {
  if (owner_) owner_->Release(client_);
}

std::optional<ClientConnections::Slot> ClientConnections::TryAcquire(const boost::asio::ip::address& client) {
  // An IPv4 client reaching an IPv6 socket counts as the same client.
  boost::asio::ip::address key = client;
  if (client.is_v6() && client.to_v6().is_v4_mapped())
    key = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, client.to_v6());
  std::lock_guard lock(mutex_);
  int& count = open_[key];
  if (count >= limit_) return std::nullopt;
  ++count;
  // The slot keeps the normalised key, so Release finds the same entry. Moving it into the
  // optional clears the temporary's owner; otherwise its destructor would call Release while
  // mutex_ is still held.
  return Slot(this, key);
}

void ClientConnections::Release(const boost::asio::ip::address& client) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(client);
  // Erasing at zero keeps the map to clients with open connections.
  if (it != open_.end() && --it->second <= 0) open_.erase(it);
}

}  // namespace freetaker::server
