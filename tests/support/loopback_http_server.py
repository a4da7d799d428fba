#!/usr/bin/env python3
"""Loopback HTTP(S) server for the engine's and the game's web-request tests.

Serves fixed answers on 127.0.0.1 at a free port, printed as "PORT <n>" on stdout. Exits when
its stdin closes (the test process ended) or after a hard time limit.

  loopback_http_server.py --tls none|trusted|untrusted --certs DIR
                          [--route PATH STATUS BODY]... [--stall PATH]...

With --certs DIR and no certificates there yet, makes a test certificate authority (ca.pem),
a server certificate for 127.0.0.1/localhost signed by it (server.pem) and a self-signed one
nobody trusts (rogue.pem). Keys stay in DIR, a temporary folder of the test.
"""
import argparse
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time

LIFETIME_SECONDS = 120
STALL_SECONDS = 60
NOT_FOUND = b"<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body>Not Found</body></html>\n"


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(d):
    if os.path.exists(os.path.join(d, "rogue.pem")):
        return
    p = lambda name: os.path.join(d, name)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", p("ca.key"), "-out", p("ca.pem"), "-days", "2",
            "-subj", "/CN=Quillmoor Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *ec, "-keyout", p("server.key"), "-out", p("server.csr"), "-subj", "/CN=127.0.0.1")
    with open(p("server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
            "-CAcreateserial", "-out", p("server.pem"), "-days", "2", "-extfile", p("server.ext"))
    openssl("req", "-x509", *ec, "-keyout", p("rogue.key"), "-out", p("rogue.pem"), "-days", "2",
            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tls", choices=["none", "trusted", "untrusted"], default="none")
    ap.add_argument("--certs", default="")
    ap.add_argument("--route", nargs=3, action="append", default=[], metavar=("PATH", "STATUS", "BODY"))
    ap.add_argument("--stall", action="append", default=[])
    args = ap.parse_args()

    routes = {path: (int(status), body.encode("utf-8")) for path, status, body in args.route}
    stalls = set(args.stall)
    stop = threading.Event()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path in stalls:
                stop.wait(STALL_SECONDS)  # never answers; the client's timeout ends it
                return
            status, body = routes.get(self.path, (404, NOT_FOUND))
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *a):
            pass

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def finish_request(self, request, client_address):
            # TLS handshakes run on the connection's own thread, so a stalled or refused
            # handshake never holds up other connections.
            if isinstance(request, ssl.SSLSocket):
                try:
                    request.do_handshake()
                except (ssl.SSLError, OSError):
                    return
            super().finish_request(request, client_address)

        def handle_error(self, request, client_address):
            pass

    server = Server(("127.0.0.1", 0), Handler)
    if args.tls != "none":
        make_certificates(args.certs)
        name = "server" if args.tls == "trusted" else "rogue"
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(os.path.join(args.certs, name + ".pem"), os.path.join(args.certs, name + ".key"))
        server.socket = ctx.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    def watch_parent():
        sys.stdin.read()
        stop.set()
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    threading.Timer(LIFETIME_SECONDS, lambda: os._exit(0)).start()
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
