/*
 * Answers HTTP requests from a fixed map of bodies on a background thread, so download tests need
 * nothing beyond the local machine. The constructor binds, learns its port and starts the thread;
 * Serve then takes one connection at a time, notes the path and replies. The test thread and the
 * server thread share the list of paths under a mutex, and a stop flag ends the loop. A separate
 * function yields a URL whose connection is refused.
 */
#pragma once
// A small HTTP server on the loopback address for download tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

// Serves fixed bodies by path on 127.0.0.1 at an ephemeral port, and records the paths asked for.
class SheetServer {
public:
    explicit SheetServer(std::map<std::string, std::string> bodies) : m_bodies(std::move(bodies)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname reads the choice back after the
        // bind, so Url can name it.
        addr.sin_port = 0;
        if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 8) != 0)
            throw std::runtime_error("the test server could not listen");
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, in the constructor body: Serve uses m_mutex and m_requests, which are
        // declared after m_thread and so would not exist yet in the initializer list.
        m_thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // descriptor that Serve polls closed.
    ~SheetServer() {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 20 ms timeout lets an idle loop see m_stop soon; a plain accept would block and
            // hang the join.
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Skips the four characters "GET " and stops at the next space: in "GET /gear.csv
            // HTTP/1.1" that space is at 13, so 13 - 4 = 9 characters, "/gear.csv".
            std::string path = request.substr(4, request.find(' ', 4) - 4);
            {
                // Recorded before the reply is sent, so a client that has its answer finds its
                // path already in Requests().
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(path);
            }
            auto it = m_bodies.find(path);
            std::string body = it == m_bodies.end() ? "not found" : it->second;
            std::string status = it == m_bodies.end() ? "404 Not Found" : "200 OK";
            std::string response = "HTTP/1.1 " + status +
                                   "\r\nContent-Type: text/csv\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
            // MSG_NOSIGNAL turns a client that hung up early into a failed send instead of a
            // SIGPIPE that would end the test process.
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::map<std::string, std::string> m_bodies;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A port on which nothing listens: the connection is refused, a network error.
inline std::string ClosedPortUrl() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero here, so the kernel assigns a port; listen is never called on it.
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/sheet";
}

}  // namespace testserver
