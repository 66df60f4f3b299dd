// A tiny HTTP server on 127.0.0.1 for the network-clock tests: it answers every connection
// with a fixed response, at once, one byte at a time, or never.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Plays the server's side of an HTTP exchange on a loopback port, at a pace the test chooses. The
// constructor binds and listens before it starts the thread, so a client may connect as soon as it
// returns with ok() true. From then on the Serve thread alone touches the client sockets, and the
// destructor stops and joins it before closing them. The stop flag and the connection count cross
// between the threads while it runs, so they are atomic.
class TestHttpServer {
public:
    enum class Pace { AtOnce, ByteByByte, Never };

    TestHttpServer(std::string response, Pace pace) : response_(std::move(response)), pace_(pace) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so servers running side by side do not collide;
        // getsockname below tells which it was.
        addr.sin_port = 0;
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // On failure port_ stays 0, which ok() reports, and no thread is started.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        // Not joinable when the constructor returned early; join would then throw.
        if (thread_.joinable()) thread_.join();
        for (int fd : clients_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }
    bool ok() const { return port_ != 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int connections() const { return connections_; }

    // A 200 answer with the given Date header (none when empty).
    static std::string Answer(const std::string& date, int status = 200) {
        std::string r = "HTTP/1.1 " + std::to_string(status) + " OK\r\n";
        if (!date.empty()) r += "Date: " + date + "\r\n";
        return r + "Content-Type: text/html\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop notice stop_ and send due bytes even when nobody
            // connects.
            if (::poll(&p, 1, 20) > 0) {
                int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    ++connections_;
                    // Kept open until the destructor, so with Pace::Never a client sees a
                    // connection that stays silent rather than one that ends.
                    clients_.push_back(fd);
                    if (pace_ == Pace::AtOnce) Send(fd, response_);
                }
            }
            if (pace_ == Pace::ByteByByte) {
                // One more byte to every client every 200 ms.
                auto now = std::chrono::steady_clock::now();
                if (now - lastByte_ > std::chrono::milliseconds(200)) {
                    lastByte_ = now;
                    // sent_ runs parallel to clients_: a new client starts at 0 and gets the
                    // response from its first byte, however late it connects.
                    for (size_t i = 0; i < clients_.size(); ++i)
                        if (sent_.size() <= i) sent_.push_back(0);
                    for (size_t i = 0; i < clients_.size(); ++i)
                        if (sent_[i] < response_.size()) {
                            ::send(clients_[i], response_.data() + sent_[i], 1, MSG_NOSIGNAL);
                            ++sent_[i];
                        }
                }
            }
        }
    }
    static void Send(int fd, const std::string& s) {
        // The request is not read: the answer does not depend on it.
        ::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
    }

    std::string response_;
    Pace pace_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    std::vector<int> clients_;
    std::vector<size_t> sent_;
    std::chrono::steady_clock::time_point lastByte_{};
};
