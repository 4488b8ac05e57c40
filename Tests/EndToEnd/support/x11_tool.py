#!/usr/bin/env python3
"""Small X11 helpers for the end-to-end scripts, through libX11 alone (no window manager needed).

  x11_tool.py screenshot FILE.png   capture the whole screen as a PNG
  x11_tool.py colours X Y W H       count the colours of a screen rectangle: one "rrggbb count" per line
  x11_tool.py close WINDOW_ID       ask a window to close, as a window manager's close button does
  x11_tool.py count X Y W H RRGGBB[,RRGGBB…]
                                    print how many screen pixels of the rectangle have one of the colours
  x11_tool.py digest X Y W H        print a hash of the rectangle's pixels (equal pictures, equal hashes)
  x11_tool.py bounds X Y W H RRGGBB[,RRGGBB…]
                                    print "x y width height" on the screen of the smallest rectangle that
                                    holds the rectangle's pixels of those colours; fails when there are none
"""
import ctypes
import ctypes.util
import hashlib
import struct
import sys
import zlib

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]


class XImageHead(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def open_display():
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return display


def grab(x, y, width, height):
    """The screen's pixels in the rectangle: rows of BGRX bytes, and the bytes of one row."""
    display = open_display()
    root = xlib.XDefaultRootWindow(display)
    image = xlib.XGetImage(display, root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("the rectangle is not on the screen")
    head = XImageHead.from_address(image)
    if head.bits_per_pixel != 32:
        sys.exit(f"unsupported depth {head.bits_per_pixel}")
    raw = ctypes.string_at(head.data, head.bytes_per_line * height)
    stride = head.bytes_per_line
    xlib.XCloseDisplay(display)
    return raw, stride


def count(x, y, width, height, colours):
    wanted = {bytes.fromhex(c)[::-1] for c in colours}  # BGR in memory
    raw, stride = grab(x, y, width, height)
    found = 0
    for row in range(height):
        line = raw[row * stride:row * stride + width * 4]
        for col in range(0, width * 4, 4):
            if line[col:col + 3] in wanted:
                found += 1
    print(found)


def bounds(x, y, width, height, colours):
    wanted = {bytes.fromhex(c)[::-1] for c in colours}  # BGR in memory
    raw, stride = grab(x, y, width, height)
    xs, ys = [], []
    for row in range(height):
        line = raw[row * stride:row * stride + width * 4]
        for col in range(0, width * 4, 4):
            if line[col:col + 3] in wanted:
                xs.append(col // 4)
                ys.append(row)
    if not xs:
        sys.exit(1)
    print(x + min(xs), y + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def digest(x, y, width, height):
    raw, stride = grab(x, y, width, height)
    hashed = hashlib.sha1()
    for row in range(height):
        hashed.update(raw[row * stride:row * stride + width * 4])
    print(hashed.hexdigest())


def screenshot(path):
    display = open_display()
    width, height = xlib.XDisplayWidth(display, 0), xlib.XDisplayHeight(display, 0)
    xlib.XCloseDisplay(display)
    raw, stride = grab(0, 0, width, height)
    rows = bytearray()
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        rows.append(0)
        # BGRX in memory on a little-endian server: reorder to RGB.
        pixels = bytearray(width * 3)
        pixels[0::3] = line[2::4]
        pixels[1::3] = line[1::4]
        pixels[2::3] = line[0::4]
        rows += pixels

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        out.write(chunk(b"IEND", b""))


def colours(x, y, width, height):
    display = open_display()
    root = xlib.XDefaultRootWindow(display)
    image = xlib.XGetImage(display, root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("cannot read the rectangle")
    head = XImageHead.from_address(image)
    if head.bits_per_pixel != 32:
        sys.exit(f"unsupported depth {head.bits_per_pixel}")
    raw = ctypes.string_at(head.data, head.bytes_per_line * height)
    counts = {}
    for row in range(height):
        line = raw[row * head.bytes_per_line:row * head.bytes_per_line + width * 4]
        for i in range(0, width * 4, 4):
            # BGRX in memory on a little-endian server.
            key = "%02x%02x%02x" % (line[i + 2], line[i + 1], line[i])
            counts[key] = counts.get(key, 0) + 1
    for key, count in sorted(counts.items()):
        print(key, count)
    xlib.XCloseDisplay(display)


def close(window):
    display = open_display()
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.send_event = 1
    event.display = display
    event.window = window
    event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "screenshot":
        screenshot(sys.argv[2])
    elif len(sys.argv) == 6 and sys.argv[1] == "colours":
        colours(*(int(v) for v in sys.argv[2:6]))
    elif len(sys.argv) == 3 and sys.argv[1] == "close":
        close(int(sys.argv[2], 0))
    elif len(sys.argv) == 6 and sys.argv[1] == "digest":
        digest(*(int(v) for v in sys.argv[2:6]))
    elif len(sys.argv) == 7 and sys.argv[1] == "count":
        count(*(int(v) for v in sys.argv[2:6]), sys.argv[6].split(","))
    elif len(sys.argv) == 7 and sys.argv[1] == "bounds":
        bounds(*(int(v) for v in sys.argv[2:6]), sys.argv[6].split(","))
    else:
        sys.exit(__doc__)
