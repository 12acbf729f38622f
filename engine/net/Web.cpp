/*
 * Forwards static Get and Post calls to one process-wide client pointer, and answers with an
 * already failed request when none is bound.
 */
#include "engine/net/Web.h"

#include <cassert>

namespace ft {
namespace {

// Not owned: a client must be unbound before it is destroyed, or later calls would use a dangling
// pointer.
HttpClient* bound = nullptr;

WebRequestPtr Unbound(WebRequest::Method method, std::string url, std::string body) {
  assert(!"Web used before a client was bound");
  auto request = std::make_shared<WebRequest>(method, std::move(url), std::move(body));
  // With no client there is no current frame to ask for, so the completion frame is 0.
  request->Complete(0, "", Error{"no web client"}, 0);
  return request;
}

}  // namespace

void Web::Bind(HttpClient* client) {
  bound = client;
}
HttpClient* Web::Client() {
  return bound;
}

WebRequestPtr Web::Get(std::string url) {
  if (!bound) return Unbound(WebRequest::Method::Get, std::move(url), "");
  return bound->Get(std::move(url));
}

WebRequestPtr Web::Post(std::string url, std::string formBody) {
  if (!bound) return Unbound(WebRequest::Method::Post, std::move(url), std::move(formBody));
  return bound->Post(std::move(url), std::move(formBody));
}

}  // namespace ft
