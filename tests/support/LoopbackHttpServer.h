#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace qm::test {

// A web server on 127.0.0.1 for one test (loopback_http_server.py run by python3): fixed
// answers per path, paths that never answer, plain HTTP or TLS with a certificate of a test
// authority (trusted when the client is given caBundle()) or a self-signed one (untrusted).
// Unknown paths answer 404 with an HTML page. The server ends with this object.
class LoopbackHttpServer {
public:
    enum class Tls { None, Trusted, Untrusted };
    struct Route {
        std::string path;
        int status = 200;
        std::string body;
    };

    // certDir: a folder of the test; certificates are made there on first use.
    LoopbackHttpServer(Tls tls, const std::vector<Route>& routes, const std::vector<std::string>& stalls = {},
                       const std::string& certDir = "");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return listenPort; }
    std::string Url(const std::string& path) const;
    // The test authority's certificate (PEM), valid once a TLS server has started in certDir.
    std::string caBundle() const { return certs + "/ca.pem"; }

private:
    pid_t pid = -1;
    int toServer = -1;  // the server's stdin; closing it ends the server
    int listenPort = 0;
    bool tls = false;
    std::string certs;
};

}  // namespace qm::test
