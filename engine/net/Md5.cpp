/*
 * Hashes a byte string in one OpenSSL call and spells the digest in hex, or returns an empty
 * string if the call fails.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <cassert>

namespace ft {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  int ok = EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  assert(ok == 1 && length == 16);
  if (ok != 1) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3a gives "3", then "a".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace ft
