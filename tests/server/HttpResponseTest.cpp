// The messages replies go out in: the quick formats give the bytes the full one does.
#include <gtest/gtest.h>

#include "HttpResponse.h"
#include "WireReply.h"

using namespace freetaker::server;

// Builds the same 200 reply by the quick plain format and by the full message, and requires equal
// bytes for bodies from empty to 20000 characters. AppendPlainOk takes nothing but a body, so
// IsPlainOk must turn away a reply with another status, content type, cache rule, retry time or
// location, which the quick format would lose.
TEST(HttpResponse, APlainReplyIsFormattedAsTheFullMessageWouldBe) {
  for (const std::string& body :
       {std::string(), std::string("ok\n"), std::string("ready"), std::string(20000, '*')}) {
    std::string plain;
    AppendPlainOk(plain, body);
    const auto made = WireReply::Make(Reply::Ok(body));
    EXPECT_EQ(plain, made->Bytes()) << body.size();
    EXPECT_EQ(made->Body(), body);
  }
  EXPECT_TRUE(IsPlainOk(Reply::Ok("ready")));
  Reply busy = Reply::Refused(503, "database busy, send again");
  busy.retryAfter = 1;
  Reply file = Reply::Ok("<html>");
  file.contentType = "text/html";
  Reply cached = Reply::Ok("x");
  cached.cacheControl = "no-cache";
  Reply moved = Reply::Ok("");
  moved.location = "/play/";
  for (const Reply& other : {Reply::Refused(404, "unknown path"), busy, file, cached, moved})
    EXPECT_FALSE(IsPlainOk(other)) << other.status << " " << other.error;
}
