// A stand-in vendor library for the loader's test: answers every request with
// a reply of 5000 bytes (more than an old 2000-byte buffer held) that starts
// with the request's length.
#include <cstdio>
#include <cstring>

extern "C" int PostAndRecvEx(const char* request, char* reply) {
  const char* tail = "</returnmsg></body></business>";
  const size_t t = std::strlen(tail);
  const int n = std::snprintf(reply, 64, "<business><body><returnmsg>%zu:", std::strlen(request));
  std::memset(reply + n, 'x', 5000 - size_t(n) - t);
  std::memcpy(reply + 5000 - t, tail, t);
  reply[5000] = '\0';
  return 0;
}
