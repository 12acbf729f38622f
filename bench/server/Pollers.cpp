// freetaker-server-pollers: many keep-alive clients that each send one GET a second, the way
// head-to-head players poll (or more often, as a steady load), and report how the server kept up.
//   freetaker-server-pollers PORT CLIENTS SECONDS PATH [POLLS_A_SECOND]
#include <utility>  // before Asio: its awaitable header needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

namespace {

struct Totals {
  std::vector<double> latenciesMs;
  int failures = 0;
  int connected = 0;
};

// One client: connect, then poll once a period on the same connection until the end.
class Poller : public std::enable_shared_from_this<Poller> {
 public:
  Poller(asio::io_context& io, asio::ip::tcp::endpoint endpoint, std::string path, Clock::duration period,
         Clock::time_point end, Totals& totals)
      : stream_(io),
        timer_(io),
        endpoint_(endpoint),
        path_(std::move(path)),
        period_(period),
        end_(end),
        totals_(totals) {}

  void Start(Clock::duration delay) {
    stream_.async_connect(endpoint_, [self = shared_from_this(), delay](beast::error_code ec) {
      if (ec) return self->Fail();
      ++self->totals_.connected;
      self->Wait(delay);
    });
  }

 private:
  void Wait(Clock::duration delay) {
    timer_.expires_after(delay);
    timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Send(); });
  }
  void Send() {
    if (Clock::now() >= end_) return;
    request_ = {http::verb::get, path_, 11};
    request_.set(http::field::host, "127.0.0.1");
    request_.keep_alive(true);
    sentAt_ = Clock::now();
    http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      self->response_ = {};
      http::async_read(self->stream_, self->buffer_, self->response_,
                       [self](beast::error_code ec, size_t) { self->OnResponse(ec); });
    });
  }
  void OnResponse(beast::error_code ec) {
    if (ec || response_.result() != http::status::ok) return Fail();
    auto took = Clock::now() - sentAt_;
    totals_.latenciesMs.push_back(std::chrono::duration<double, std::milli>(took).count());
    Wait(period_ - took);
  }
  void Fail() { ++totals_.failures; }

  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  asio::ip::tcp::endpoint endpoint_;
  std::string path_;
  Clock::duration period_;
  Clock::time_point end_;
  Totals& totals_;
  beast::flat_buffer buffer_;
  http::request<http::empty_body> request_;
  http::response<http::string_body> response_;
  Clock::time_point sentAt_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: freetaker-server-pollers PORT CLIENTS SECONDS PATH [POLLS_A_SECOND]\n";
    return 2;
  }
  const int pollsASecond = argc == 6 ? std::max(1, std::stoi(argv[5])) : 1;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / pollsASecond;
  const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
  const int clients = std::stoi(argv[2]);
  const int seconds = std::stoi(argv[3]);
  // A few client threads, each with its own loop and share of the clients, so that the clients
  // keep up with a steady load of many polls a second.
  constexpr int kThreads = 4;
  std::vector<asio::io_context> loops(kThreads);
  std::vector<Totals> shares(kThreads);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::mt19937 rng(7);
  asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  for (int i = 0; i < clients; ++i) {
    // Spread the clients over the period, as real players are.
    std::make_shared<Poller>(loops[i % kThreads], endpoint, argv[4], period, end, shares[i % kThreads])
        ->Start(period * (rng() % 1000) / 1000);
  }
  std::vector<std::thread> threads;
  for (auto& loop : loops) threads.emplace_back([&loop] { loop.run(); });
  for (auto& thread : threads) thread.join();
  Totals totals;
  for (const Totals& share : shares) {
    totals.latenciesMs.insert(totals.latenciesMs.end(), share.latenciesMs.begin(), share.latenciesMs.end());
    totals.failures += share.failures;
    totals.connected += share.connected;
  }
  auto& l = totals.latenciesMs;
  std::sort(l.begin(), l.end());
  auto at = [&](double q) {
    return l.empty() ? 0.0 : l[std::min(l.size() - 1, static_cast<size_t>(q * l.size()))];
  };
  std::cout << "pollers: " << clients << " clients, " << totals.connected << " connected, " << l.size()
            << " answers in " << seconds << " s (" << l.size() / std::max(1, seconds) << "/s), "
            << totals.failures << " failures; latency ms p50 " << at(0.5) << " p99 " << at(0.99) << " max "
            << (l.empty() ? 0 : l.back()) << "\n";
  return totals.failures == 0 && totals.connected == clients ? 0 : 1;
}
