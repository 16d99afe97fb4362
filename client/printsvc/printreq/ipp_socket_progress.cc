// How far a TCP connection has got, read from the kernel, for the time-out
// that runs on silence.  Kept apart: the kernel's TCP header clashes with
// the C library's one that libcups includes.
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

long long socketProgress(int fd) {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
      length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
    return -1;
  return static_cast<long long>(info.tcpi_bytes_acked + info.tcpi_bytes_received);
}
