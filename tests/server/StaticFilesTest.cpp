// The browser game's folder served under /play/: only plain files inside the folder, with their
// content types and caching rules, compressed for clients that take gzip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "StaticFiles.h"
#include "support/HttpClient.h"
#include "support/ServerProcess.h"
#include "tests/support/TempDir.h"

using namespace freetaker::server;
using namespace std::literals;

namespace {

namespace fs = std::filesystem;

class StaticFilesTest : public ::testing::Test {
 protected:
  StaticFilesTest() {
    fs::create_directories(base_ / "web" / "assets");
    Write("web/index.html", "<!doctype html>");
    Write("web/freetaker.wasm", std::string("\0asm", 4));
    Write("web/freetaker.js", "var Module;");
    Write("web/assets/logo.png", "png");
    Write("web/.secret", "hidden");
    Write("outside.txt", "not served");
    fs::create_symlink(base_ / "outside.txt", base_ / "web" / "leak.txt");
    fs::create_symlink(base_ / "web" / "freetaker.js", base_ / "web" / "alias.js");
    fs::create_directories(base_ / "web" / "folder.js");
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(base_ / name, std::ios::binary) << text;
  }

  const ft::test::TempDir temp_{"freetaker-static"};
  const fs::path& base_ = temp_.path();
};

TEST_F(StaticFilesTest, ServesTheFolderWithTypesAndCaching) {
  const StaticFiles files((base_ / "web").string());
  struct Case {
    const char* path;
    const char* body;
    const char* type;
    const char* cache;
  } cases[] = {
      {"/play/", "<!doctype html>", "text/html; charset=utf-8", "no-cache"},
      {"/play/index.html", "<!doctype html>", "text/html; charset=utf-8", "no-cache"},
      {"/play/freetaker.js", "var Module;", "text/javascript; charset=utf-8", "public, max-age=3600"},
      {"/play/assets/logo.png", "png", "image/png", "public, max-age=3600"},
      {"/play/alias.js", "var Module;", "text/javascript; charset=utf-8", "public, max-age=3600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Reply r = files.Serve(c.path);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.contentType, c.type);
    EXPECT_EQ(r.cacheControl, c.cache);
  }
  const Reply wasm = files.Serve("/play/freetaker.wasm");
  EXPECT_EQ(wasm.body, std::string("\0asm", 4));
  EXPECT_EQ(wasm.contentType, "application/wasm");
}

TEST_F(StaticFilesTest, TheCompressedCopyGoesToClientsThatTakeGzipWhileItIsAsNewAsTheFile) {
  Write("web/freetaker.wasm.gz", "gz-of-wasm");
  Write("web/freetaker.js.gz", "old-gz-of-js");
  fs::last_write_time(base_ / "web" / "freetaker.js.gz",
                      fs::last_write_time(base_ / "web" / "freetaker.js") - std::chrono::seconds(10));
  const StaticFiles files((base_ / "web").string());
  struct Case {
    const char* path;
    bool gzip;
    std::string body;
    const char* encoding;
    const char* vary;
  } cases[] = {
      {"/play/freetaker.wasm", true, "gz-of-wasm", "gzip", "Accept-Encoding"},
      {"/play/freetaker.wasm", false, "\0asm"s, "", "Accept-Encoding"},
      {"/play/freetaker.js", true, "var Module;", "", ""},  // the copy is older: not used
      {"/play/index.html", true, "<!doctype html>", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.gzip ? " gzip" : ""));
    const Reply r = files.Serve(c.path, c.gzip);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.contentEncoding, c.encoding);
    EXPECT_EQ(r.vary, c.vary);
  }
  EXPECT_EQ(files.Serve("/play/freetaker.wasm", true).contentType, "application/wasm");
}

TEST(StaticFilesHeaders, AcceptEncodingTakesGzip) {
  struct Case {
    const char* header;
    bool gzip;
  } cases[] = {
      {"gzip, deflate, br", true},
      {"br;q=1.0, GZIP;q=0.5", true},
      {"*", true},
      {" gzip ", true},
      {"", false},
      {"deflate, br", false},
      {"gzip;q=0", false},
      {"gzip; q=0.000", false},
      {"x-gzip", false},
      {"gzipped", false},
      {"*;q=0", false},
      {"gzip;q=0.001", true},
  };
  for (const Case& c : cases) EXPECT_EQ(StaticFiles::AcceptsGzip(c.header), c.gzip) << c.header;
}

TEST_F(StaticFilesTest, RefusesPathsOutOfTheFolderHiddenFilesAndFolders) {
  const StaticFiles files((base_ / "web").string());
  for (std::string_view path :
       {"/play/../outside.txt"sv, "/play/assets/../../outside.txt"sv, "/play/./index.html"sv,
        "/play//index.html"sv, "/play/leak.txt"sv, "/play/.secret"sv, "/play/folder.js"sv,
        "/play/missing.js"sv, "/play/assets/"sv, "/play/a\\..\\outside.txt"sv, "/play/index.html\0.png"sv}) {
    SCOPED_TRACE(std::string(path));
    const Reply r = files.Serve(path);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "");
  }
}

TEST_F(StaticFilesTest, ThePrefixAloneRedirectsAndOtherPathsAreNotClaimed) {
  const StaticFiles files((base_ / "web").string());
  const Reply moved = files.Serve("/play");
  EXPECT_EQ(moved.status, 301);
  EXPECT_EQ(moved.location, "/play/");
  EXPECT_FALSE(files.Claims("/playground"));
  EXPECT_FALSE(files.Claims("/health"));
  EXPECT_FALSE(StaticFiles("").Claims("/play/index.html"));
  EXPECT_FALSE(StaticFiles((base_ / "missing").string()).enabled());
}

// The real program with --web-root: the headers on the wire (the compressed copy to a client that takes
// gzip), a request line with "..", a post.
TEST_F(StaticFilesTest, TheServerSendsThemAtPlayWithTheirHeaders) {
  Write("web/freetaker.js.gz", "gz-of-js");
  ServerProcess server(
      {"--port", "0", "--db", (base_ / "scores.db").string(), "--web-root", (base_ / "web").string()},
      {"FREETAKER_SECRET=s"});
  const auto port = server.WaitForPort();
  ASSERT_TRUE(port) << server.Stderr();
  HttpClient client("http://127.0.0.1:" + std::to_string(*port));
  const auto wasm = client.Get("/play/freetaker.wasm");
  EXPECT_EQ(wasm.status, 200);
  EXPECT_EQ(wasm.headers.at("content-type"), "application/wasm");
  EXPECT_EQ(wasm.headers.at("cache-control"), "public, max-age=3600");
  const auto page = client.Get("/play/");
  EXPECT_EQ(page.body, "<!doctype html>");
  EXPECT_EQ(page.headers.at("cache-control"), "no-cache");
  EXPECT_EQ(wasm.headers.count("content-encoding"), 0u);
  EXPECT_EQ(client.Post("/play/index.html").status, 405);
  EXPECT_EQ(client.Get("/health").body, "ok\n");
  HttpClient gzipClient("http://127.0.0.1:" + std::to_string(*port));
  gzipClient.AddHeader("Accept-Encoding: gzip, deflate");
  for (HttpClient* c : {&client, &gzipClient}) {
    const auto js = c->Get("/play/freetaker.js");
    const bool gzip = c == &gzipClient;
    EXPECT_EQ(js.body, gzip ? "gz-of-js" : "var Module;");
    EXPECT_EQ(js.headers.count("content-encoding") ? js.headers.at("content-encoding") : "",
              gzip ? "gzip" : "");
    EXPECT_EQ(js.headers.at("vary"), "Accept-Encoding");
    EXPECT_EQ(js.headers.at("content-type"), "text/javascript; charset=utf-8");
  }
  for (const char* target : {"/play/../outside.txt", "/play/%2e%2e/outside.txt", "/play/..%2foutside.txt"}) {
    RawConnection raw(*port);
    raw.Send(std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string reply = raw.ReadUntilClosed();
    EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << target << "\n" << reply;
    EXPECT_EQ(reply.find("not served"), std::string::npos) << target;
  }
}

}  // namespace
