// freetaker-server-pollers: many keep-alive clients that each poll one path at a fixed rate (once a
// second by default, as head-to-head players do), and report how the server kept up.
//   freetaker-server-pollers PORT CLIENTS SECONDS PATH [POLLS_A_SECOND]
//
// The load is open: every client's polls are due on a fixed schedule whatever the answers do, and
// each latency is counted from the time its poll was due, not from the time it went out. A client
// still waiting for an answer when its next poll falls due sends it as soon as the answer is in, and
// that poll's wait counts too, so a stall of the server shows in full instead of holding back the
// polls it would have delayed. The time from sending to the answer is reported beside it.
#include <utility>  // before Asio: its awaitable header needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

constexpr auto kAnswerTimeout = std::chrono::seconds(10);  // an answer later than this is a failure

struct Totals {
  std::vector<double> latenciesMs;  // from the time each poll was due
  std::vector<double> serviceMs;    // from the time each poll was sent
  int failures = 0;
  int connected = 0;
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// One client: connect, then poll on its schedule on the same connection until the end.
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

  // The first poll is due at `first`; the rest follow every period.
  void Start(Clock::time_point first) {
    due_ = first;
    stream_.expires_after(kAnswerTimeout);
    stream_.async_connect(endpoint_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->Fail();
      ++self->totals_.connected;
      self->stream_.socket().set_option(asio::ip::tcp::no_delay(true));
      self->WaitForDue();
    });
  }

 private:
  void WaitForDue() {
    if (due_ >= end_) return;
    if (Clock::now() >= due_) return Send();  // behind: no waiting, the lateness is counted
    timer_.expires_at(due_);
    timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Send(); });
  }
  void Send() {
    request_ = {http::verb::get, path_, 11};
    request_.set(http::field::host, "127.0.0.1");
    request_.keep_alive(true);
    sentAt_ = Clock::now();
    stream_.expires_after(kAnswerTimeout);
    http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      self->response_ = {};
      http::async_read(self->stream_, self->buffer_, self->response_,
                       [self](beast::error_code ec, size_t) { self->OnResponse(ec); });
    });
  }
  void OnResponse(beast::error_code ec) {
    if (ec || response_.result() != http::status::ok) return Fail();
    const auto now = Clock::now();
    totals_.latenciesMs.push_back(Ms(now - due_));
    totals_.serviceMs.push_back(Ms(now - sentAt_));
    due_ += period_;
    WaitForDue();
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
  Clock::time_point due_;
  Clock::time_point sentAt_;
};

// The q quantile of sorted values.
double At(const std::vector<double>& sorted, double q) {
  return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
}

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
  // The clients connect during the first period; the schedule starts after it, so that the
  // figures are of polling, not of connecting.
  const auto begin = Clock::now() + std::max<Clock::duration>(period, std::chrono::milliseconds(500));
  const auto end = begin + std::chrono::seconds(seconds);
  std::mt19937 rng(7);
  asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  for (int i = 0; i < clients; ++i) {
    // Spread the clients' schedules over the period, as real players are.
    std::make_shared<Poller>(loops[i % kThreads], endpoint, argv[4], period, end, shares[i % kThreads])
        ->Start(begin + period * (rng() % 1000) / 1000);
  }
  std::vector<std::thread> threads;
  for (auto& loop : loops) threads.emplace_back([&loop] { loop.run(); });
  for (auto& thread : threads) thread.join();
  const double took = std::chrono::duration<double>(Clock::now() - begin).count();
  Totals totals;
  for (const Totals& share : shares) {
    totals.latenciesMs.insert(totals.latenciesMs.end(), share.latenciesMs.begin(), share.latenciesMs.end());
    totals.serviceMs.insert(totals.serviceMs.end(), share.serviceMs.begin(), share.serviceMs.end());
    totals.failures += share.failures;
    totals.connected += share.connected;
  }
  auto& l = totals.latenciesMs;
  auto& s = totals.serviceMs;
  std::sort(l.begin(), l.end());
  std::sort(s.begin(), s.end());
  // Answers a second over the whole run, the answers late after the end included: below the
  // offered rate when the server fell behind.
  std::printf(
      "pollers: %d clients, %d connected, %zu answers in %.1f s (%.0f/s, offered %d/s), %d failures; "
      "latency ms from due p50 %.3f p99 %.3f p99.9 %.3f max %.3f; from sent p50 %.3f p99 %.3f\n",
      clients, totals.connected, l.size(), took, l.size() / std::max(took, 1e-9), clients * pollsASecond,
      totals.failures, At(l, 0.5), At(l, 0.99), At(l, 0.999), l.empty() ? 0.0 : l.back(), At(s, 0.5),
      At(s, 0.99));
  return totals.failures == 0 && totals.connected == clients ? 0 : 1;
}
