"""The identity service's loopback stand-in for the end-to-end scripts: JSON answers, notes of what it was
sent in files of the work folder, and the port it listens on in "port.txt" there."""
import http.server
import json
import os


def note(work, name, text):
    with open(os.path.join(work, name), "a") as f:
        f.write(text + "\n")


class JsonService(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length)


def serve(work, handler):
    server = http.server.HTTPServer(("127.0.0.1", 0), handler)
    note(work, "port.txt", str(server.server_address[1]))
    server.serve_forever()
