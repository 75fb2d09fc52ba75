#!/usr/bin/python3
"""FTP server for the FTP tests, on 127.0.0.1 (pyftpdlib).

Usage: ftpserver.py <root folder> <user> <password> [--tls <cert folder>] [--tls-required]
                    [--throttle <bytes per second>] [--no-mlsd]
Prints the port it listens on as the first line of standard output, and runs until
it is terminated.

--tls          makes a self-signed certificate for 127.0.0.1 (cert.pem, key.pem in the
               cert folder) and offers explicit TLS (AUTH TLS); the client trusts cert.pem.
--tls-required refuses logins without TLS.
--throttle     limits the data connections to about that many bytes per second.
--wrong-size   answers SIZE with 10 bytes more than the file holds.
--no-mlsd      answers MLSD with "500" and leaves it out of FEAT (LIST only).

A server that lies or misbehaves, for the tests of a careful client:
--size-lie N        SIZE answers the file's size plus N (N may be negative).
--size-reply TEXT   SIZE answers TEXT whatever the file (e.g. "213 -1").
--endless-list      LIST and MLSD send one line that never ends.
--silent-mlsd       MLSD gets no answer at all (the server stays silent).
--refuse-mlsd       MLSD is answered "500" although FEAT lists MLST.
--encoding NAME     names go over the wire in NAME (e.g. cp1250), and FEAT does not
                    list UTF8; the files on disk keep their UTF-8 names.
--short-stor N      a file received by STOR loses its last N bytes (a server that
                    stores less than it was sent).
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(folder):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    certfile = os.path.join(folder, "cert.pem")
    keyfile = os.path.join(folder, "key.pem")
    with open(certfile, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(keyfile, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return certfile, keyfile


def main():
    args = sys.argv[1:]
    root, user, password = args[0], args[1], args[2]
    opts = args[3:]
    logging.basicConfig(level=logging.CRITICAL)
    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    handler = FTPHandler
    if "--tls" in opts:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        certfile, keyfile = make_certificate(opts[opts.index("--tls") + 1])

        class TlsDtp(TLS_DTPHandler):
            # A client may start the TLS handshake of a data connection before it
            # sends the transfer command; this pyftpdlib closes such a connection
            # as soon as it polls it.  Let the handshake run instead.
            def readable(self):
                if self._ssl_requested and not self.receive and not self._initialized:
                    return self._ssl_accepting or self._ssl_want_read
                return super().readable()

        class Handler(TLS_FTPHandler):
            dtp_handler = TlsDtp
        Handler.certfile = certfile
        Handler.keyfile = keyfile
        Handler.tls_control_required = "--tls-required" in opts
        Handler.tls_data_required = "--tls-required" in opts
        handler = Handler
    else:
        class Handler(FTPHandler):
            pass
        handler = Handler

    if "--no-mlsd" in opts:
        handler.proto_cmds = dict(handler.proto_cmds)
        handler.proto_cmds.pop("MLSD", None)
        handler.proto_cmds.pop("MLST", None)

    if "--wrong-size" in opts:
        real_size = handler.ftp_SIZE

        def lying_size(self, path):
            try:
                size = os.path.getsize(path)
            except OSError:
                return real_size(self, path)
            self.respond("213 %d" % (size + 10))
        handler.ftp_SIZE = lying_size

    def value(name):
        return opts[opts.index(name) + 1] if name in opts else None

    if value("--size-lie") is not None or value("--size-reply") is not None:
        real_size = handler.ftp_SIZE
        lie = int(value("--size-lie") or 0)
        reply = value("--size-reply")

        def lying_size(self, path):
            if reply is not None:
                self.respond(reply)
                return
            try:
                size = os.path.getsize(path)
            except OSError:
                return real_size(self, path)
            self.respond("213 %d" % (size + lie))
        handler.ftp_SIZE = lying_size

    if "--endless-list" in opts:
        from pyftpdlib.handlers import BufferedIteratorProducer

        def endless():
            chunk = b"a" * 65536
            while True:
                yield chunk

        def endless_listing(self, path):
            self.push_dtp_data(BufferedIteratorProducer(endless()), isproducer=True, cmd="LIST")
            return path
        handler.ftp_LIST = endless_listing
        handler.ftp_MLSD = endless_listing

    if "--silent-mlsd" in opts:
        def silent(self, path):
            return None
        handler.ftp_MLSD = silent

    if "--refuse-mlsd" in opts:
        def refuse(self, path):
            self.respond('500 Command "MLSD" not understood.')
        handler.ftp_MLSD = refuse

    if value("--encoding") is not None:
        import asynchat
        from pyftpdlib.filesystems import AbstractedFS
        enc = value("--encoding")

        def transcode(lines):
            for line in lines:
                yield line.decode("utf8", "surrogateescape").encode(enc, "replace")

        class Fs(AbstractedFS):
            def format_list(self, *a, **k):
                return transcode(super().format_list(*a, **k))

            def format_mlsx(self, *a, **k):
                return transcode(super().format_mlsx(*a, **k))
        handler.abstracted_fs = Fs
        handler.decode = lambda self, b: b.decode(enc, "replace")
        handler.push = lambda self, s: asynchat.async_chat.push(self, s.encode(enc, "replace"))
        real_feat = handler.ftp_FEAT

        def feat_without_utf8(self, line):
            push = self.push
            self.push = lambda s: push(s.replace(" UTF8\r\n", ""))
            try:
                real_feat(self, line)
            finally:
                del self.push
        handler.ftp_FEAT = feat_without_utf8

    if value("--short-stor") is not None:
        cut = int(value("--short-stor"))

        def on_file_received(self, file):
            size = os.path.getsize(file)
            with open(file, "r+b") as f:
                f.truncate(max(0, size - cut))
        handler.on_file_received = on_file_received

    if "--throttle" in opts:
        class Dtp(ThrottledDTPHandler, handler.dtp_handler):
            pass
        rate = int(opts[opts.index("--throttle") + 1])
        Dtp.read_limit = rate
        Dtp.write_limit = rate
        handler.dtp_handler = Dtp

    handler.authorizer = authorizer
    handler.banner = "Varnel test FTP server ready."
    handler.permit_foreign_addresses = False
    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons = 64
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
