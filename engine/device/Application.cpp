/*
 * Passes quit requests to the running engine and filters web addresses before they reach the
 * installed opener. OpenURL checks an address, records it, then calls the opener if there is one.
 * The record and the opener are static and shared by the whole program, without a lock.
 */
#include "engine/device/Application.h"

#include <cctype>
#include <string_view>

#include "engine/device/Debug.h"
#include "engine/runtime/Engine.h"

namespace ft {

namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> fn;
  return fn;
}

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Characters a URL may hold as written (RFC 3986 unreserved, reserved and '%').
bool UrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

void Application::Quit() {
  if (Engine* e = Engine::CurrentOrNull()) e->Quit();
}

bool Application::IsOpenableUrl(const std::string& url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = std::string_view(url).substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = std::string_view(url).substr(7);
  else
    return false;
  if (url.size() > 2048) return false;
  for (unsigned char c : url)
    if (!UrlChar(c)) return false;
  const size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // Drops user details up to the last @, then the port: "me@host:80" leaves "host".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  const std::string_view host = authority.substr(0, authority.find(':'));
  return !host.empty();
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Debug::Log("device", "refused to open \"" + url + "\": only http and https addresses open");
    return false;
  }
  // Recorded before the opener runs, so an address that the browser fails to open is listed too.
  Opened().push_back(url);
  Debug::Log("device", "open " + url);
  // With no opener set, the address counts as passed on and the call returns true.
  if (Opener() && !Opener()(url)) {
    Debug::Log("device", "the browser did not open " + url);
    return false;
  }
  return true;
}

const std::vector<std::string>& Application::openedUrls() {
  return Opened();
}
void Application::ClearOpenedUrls() {
  Opened().clear();
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace ft
