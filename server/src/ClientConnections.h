#pragma once

#include <boost/asio/ip/address.hpp>

#include <map>
#include <mutex>
#include <optional>

namespace freetaker::server {

// Counts the open connections of each client address, so that one client cannot take every
// descriptor the server has and lock everybody else out.
class ClientConnections {
 public:
  // A connection's place in its client's count, given back when the slot is destroyed.
  class Slot {
   public:
    Slot(Slot&& other) noexcept : owner_(other.owner_), client_(other.client_) { other.owner_ = nullptr; }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&&) = delete;
    ~Slot();

   private:
    friend class ClientConnections;
    Slot(ClientConnections* owner, boost::asio::ip::address client) : owner_(owner), client_(client) {}
    ClientConnections* owner_;
    boost::asio::ip::address client_;
  };

  explicit ClientConnections(int limitPerClient) : limit_(limitPerClient) {}

  // A slot for one more connection from client; nullopt when it already has the limit open.
  std::optional<Slot> TryAcquire(const boost::asio::ip::address& client);

 private:
  void Release(const boost::asio::ip::address& client);

  const int limit_;
  std::mutex mutex_;
  std::map<boost::asio::ip::address, int> open_;
};

}  // namespace freetaker::server
