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
