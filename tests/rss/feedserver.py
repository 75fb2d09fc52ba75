#!/usr/bin/python3
"""HTTP server for the feed tests: fixture feeds and broken responses, on 127.0.0.1.

Usage: feedserver.py <fixture folder>
Prints the port it listens on as the first line of standard output.

Routes:
  /feeds/<name>           the fixture file fixtures/feeds/<name>
  /404, /500              error statuses (the 500 body looks like a feed)
  /redirect-file          302 to a file:// address
  /redirect-feed          302 to /feeds/rss20.xml
  /stall                  headers and a few bytes, then nothing
  /oversized?size=N       N bytes with a Content-Length header
  /oversized-chunked?size=N  N bytes, chunked, no length announced
  /truncated              a Content-Length larger than the body, then the connection closes
  /notafeed               an HTML page with status 200
"""
import http.server
import os
import socketserver
import sys
import time
import urllib.parse

FIXTURES = sys.argv[1] if len(sys.argv) > 1 else "."

FEEDLIKE_ERROR = b'<?xml version="1.0"?><rss version="2.0"><channel><title>Server error page</title>' \
                 b'<item><title>Must not be read</title><link>http://127.0.0.1/x</link></item></channel></rss>'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, ctype="application/xml", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        query = urllib.parse.parse_qs(url.query)
        size = int(query.get("size", ["1048576"])[0])

        if path.startswith("/feeds/"):
            name = os.path.basename(path[len("/feeds/"):])
            full = os.path.join(FIXTURES, "feeds", name)
            if not name or not os.path.isfile(full):
                return self.reply(404, b"not found", "text/plain")
            with open(full, "rb") as f:
                return self.reply(200, f.read())
        if path == "/404":
            return self.reply(404, b"<html><body>Not found</body></html>", "text/html")
        if path == "/500":
            return self.reply(500, FEEDLIKE_ERROR)
        if path == "/redirect-file":
            return self.reply(302, b"", "text/plain", {"Location": "file:///etc/hostname"})
        if path == "/redirect-feed":
            return self.reply(302, b"", "text/plain", {"Location": "/feeds/rss20.xml"})
        if path == "/notafeed":
            return self.reply(200, b"<html><head><title>Login</title></head><body>Please log in</body></html>",
                              "text/html")
        if path == "/stall":
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"<?xml version='1.0'?><rss><channel>")
            self.wfile.flush()
            for _ in range(600):
                time.sleep(0.1)
            return
        if path == "/oversized":
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            return self.stream(size, chunked=False)
        if path == "/oversized-chunked":
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            return self.stream(size, chunked=True)
        if path == "/truncated":
            body = b"<?xml version='1.0'?><rss version='2.0'><channel><title>Cut</title><item><title>Half"
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(len(body) + 4000))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return
        return self.reply(404, b"not found", "text/plain")

    def stream(self, size, chunked):
        block = (b"<item><title>padding</title></item>" * 512)[:16384]
        sent = 0
        try:
            while sent < size:
                part = block[: min(len(block), size - sent)]
                if chunked:
                    self.wfile.write(b"%x\r\n" % len(part) + part + b"\r\n")
                else:
                    self.wfile.write(part)
                sent += len(part)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
