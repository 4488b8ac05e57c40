#!/usr/bin/env python3
"""Small X11 helpers for the end-to-end scripts, through libX11 alone (no window manager needed).

  x11_tool.py screenshot FILE.png   capture the whole screen as a PNG
  x11_tool.py colours X Y W H       count the colours of a screen rectangle: one "rrggbb count" per line
  x11_tool.py close WINDOW_ID       ask a window to close, as a window manager's close button does
  x11_tool.py count X Y W H RRGGBB[,RRGGBB…]
                                    print how many screen pixels of the rectangle have one of the colours
  x11_tool.py digest X Y W H        print a hash of the rectangle's pixels (equal pictures, equal hashes)
  x11_tool.py digest-times X Y W H MS
                                    each change of the rectangle's picture within MS milliseconds, as an
                                    "epoch-ms plain" line printed at once (plain 1: one colour throughout,
                                    as where a window went); started ahead of a fleeting change, it misses
                                    none of it, and the caller counts the moments it cares about
  x11_tool.py windows PID           the process's mapped windows other than those of the normal type, one
                                    "x y width height" line each, read in one server grab (all at one moment)
  x11_tool.py normal-windows PID    the same for the windows of the normal type (ordinary windows, menus)
  x11_tool.py window-colours PID W H [PX PY PW PH]
                                    the first such window of that size as "x y width height", then its
                                    colours (or those of the part PX PY PW PH of it, from its top-left) as
                                    `colours` prints them, read in one server grab; fails when none
  x11_tool.py window-count PID W H RRGGBB[,RRGGBB…]
                                    the same window (W may be a range such as 104-200) as "x y width height
                                    count": how many of its pixels have one of the colours; fails when none
  x11_tool.py bounds X Y W H RRGGBB[,RRGGBB…]
                                    print "x y width height" on the screen of the smallest rectangle that
                                    holds the rectangle's pixels of those colours; fails when there are none
  x11_tool.py track PID W H SECONDS [BOTTOM]
                                    the places of the process's first such window of that size (H+: at
                                    least that high) as it moves, one "x y width height" line per new
                                    place, each read in one server grab; ends once it has been seen and
                                    stood still for a second (with BOTTOM: once it has come down to
                                    BOTTOM, its y + height, from above it), or after SECONDS (started
                                    ahead of a fleeting move, it misses none of it)
  x11_tool.py track-moving PID W H SECONDS
                                    as track, but a still second ends it only once the window has moved
                                    (started ahead of a drag that a busy machine may answer late)
  x11_tool.py watch PID SECONDS      the process's windows as `windows` reads them, each time they change, on
                                    one line of "x y width height" entries joined by ";", for SECONDS
                                    (started before a fleeting look, it misses none of it)
  x11_tool.py scene PID W H SECONDS RRGGBB[,…]
                                    films a fleeting pose of the process's first window whose size is in
                                    the ranges W and H (such as 104-160): every 20 ms, in one server grab,
                                    its place and how many of its pixels have one of the colours, printed
                                    as "ms x y width height count" (ms since the start; "ms none" without
                                    such a window) each time that changes; the first look is printed at
                                    once. Ends once the colours have shown and gone again (succeeds), or
                                    after SECONDS (fails when they never showed). One process watches
                                    the whole scene: starting a program per look is slower than a short
                                    pose on a busy machine
  x11_tool.py await PID SECONDS CONDITION…
                                    waits, looking every 20 ms, until all the conditions hold at one
                                    look, and fails at the deadline: menus>=N, menus<=N (the process's
                                    windows of the normal type), keyboard (a client holds the keyboard
                                    grab), window=WxH, gone=WxH (one of the other windows of that size)
  x11_tool.py await-count PID W H RRGGBB[,RRGGBB…] MIN SECONDS
                                    waits, looking every 20 ms, until the process's first window of that
                                    size shows at least MIN pixels of the colours, and fails at the
                                    deadline; prints "looking" once the first look is done (started ahead
                                    of a fleeting pose, and waited for until it looks, it misses none of it)
  x11_tool.py keyboard-grabbed      succeeds while a client holds the keyboard grab (an open menu takes
                                    the keys then), fails otherwise
"""
import ctypes
import ctypes.util
import hashlib
import operator
import struct
import sys
import time
import zlib

try:
    xlib = ctypes.CDLL("libX11.so.6")
except OSError:  # looking the library up runs other programs: only when the usual name fails
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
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
xlib.XGrabServer.argtypes = [ctypes.c_void_p]
xlib.XUngrabServer.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                            ctypes.POINTER(ctypes.c_uint)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                    ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                               ctypes.c_ulong]
xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]


class XImageHead(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("window_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


# A window may close between listing it and asking about it (the app's own windows come and go while
# scripts look): Xlib's default handler would end the process on that error, so the call fails instead.
_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]


def open_display():
    xlib.XSetErrorHandler(ctypes.cast(_X_ERROR_HANDLER, ctypes.c_void_p))
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return display


def grab(x, y, width, height, display=None):
    """The screen's pixels in the rectangle: rows of BGRX bytes, and the bytes of one row."""
    own = display is None
    display = display or open_display()
    root = xlib.XDefaultRootWindow(display)
    image = xlib.XGetImage(display, root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("the rectangle is not on the screen")
    head = XImageHead.from_address(image)
    if head.bits_per_pixel != 32:
        sys.exit(f"unsupported depth {head.bits_per_pixel}")
    raw = ctypes.string_at(head.data, head.bytes_per_line * height)
    stride = head.bytes_per_line
    if own:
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


def picture_rows(x, y, width, height, display=None):
    raw, stride = grab(x, y, width, height, display)
    return [raw[row * stride:row * stride + width * 4] for row in range(height)]


def picture_hash(x, y, width, height, display=None):
    hashed = hashlib.sha1()
    for row in picture_rows(x, y, width, height, display):
        hashed.update(row)
    return hashed.hexdigest()


def digest(x, y, width, height):
    print(picture_hash(x, y, width, height))


def digest_times(x, y, width, height, milliseconds):
    display = open_display()
    end, last = time.monotonic() + milliseconds / 1000, None
    while time.monotonic() < end:
        rows = picture_rows(x, y, width, height, display)
        picture = b"".join(rows)
        if picture != last:
            plain = all(row == rows[0][:4] * width for row in rows)
            print(int(time.time() * 1000), 1 if plain else 0, flush=True)
            last = picture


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


def colours(x, y, width, height, display=None):
    raw, stride = grab(x, y, width, height, display)
    counts = {}
    for row in range(height):
        line = raw[row * stride:row * stride + width * 4]
        for i in range(0, width * 4, 4):
            # BGRX in memory on a little-endian server.
            key = "%02x%02x%02x" % (line[i + 2], line[i + 1], line[i])
            counts[key] = counts.get(key, 0) + 1
    for key, count in sorted(counts.items()):
        print(key, count)


def cardinals(display, window, name):
    """A window's property of 32-bit items (a pid, a list of atoms) as a list of ints."""
    kind, fmt, items, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    atom = xlib.XInternAtom(display, name, 0)
    if xlib.XGetWindowProperty(display, window, atom, 0, 64, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                               ctypes.byref(items), ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
        return []
    # Xlib hands 32-bit items over as longs.
    values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:items.value]) if fmt.value == 32 else []
    xlib.XFree(data)
    return values


def app_windows(display, pid, normal_type=False):
    """The process's viewable top-level windows that are not of the normal type (or only those of it),
    bottom first."""
    root = xlib.XDefaultRootWindow(display)
    parent, top = ctypes.c_ulong(), ctypes.c_ulong()
    children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not xlib.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(children),
                           ctypes.byref(n)):
        return []
    normal = xlib.XInternAtom(display, b"_NET_WM_WINDOW_TYPE_NORMAL", 0)
    found = []
    for window in children[:n.value]:
        attributes = WindowAttributes()
        if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or attributes.map_state != 2:
            continue
        if cardinals(display, window, b"_NET_WM_PID") != [pid]:
            continue
        if (cardinals(display, window, b"_NET_WM_WINDOW_TYPE")[:1] == [normal]) != normal_type:
            continue
        found.append((attributes.x, attributes.y, attributes.width, attributes.height))
    if children:
        xlib.XFree(children)
    return found


def frozen(work):
    """Runs work(display) while the server serves no other client, so that nothing moves meanwhile."""
    display = open_display()
    xlib.XGrabServer(display)
    try:
        return work(display)
    finally:
        xlib.XUngrabServer(display)
        xlib.XCloseDisplay(display)


def windows(pid, normal_type=False):
    for x, y, width, height in frozen(lambda display: app_windows(display, pid, normal_type)):
        print(x, y, width, height)


def sizes(text):
    """"104" or "104-200" as an inclusive range."""
    low, _, high = text.partition("-")
    return range(int(low), int(high or low) + 1)


def window_count(pid, widths, height, wanted):
    wanted = {bytes.fromhex(c)[::-1] for c in wanted}  # BGR in memory

    def work(display):
        for x, y, w, h in app_windows(display, pid):
            if w in widths and h == height:
                raw, stride = grab(x, y, w, h, display)
                found = sum(1 for row in range(h) for col in range(0, w * 4, 4)
                            if raw[row * stride + col:row * stride + col + 3] in wanted)
                print(x, y, w, h, found)
                return True
        return False
    if not frozen(work):
        sys.exit(1)


def scene(pid, widths, heights, seconds, wanted):
    wanted = {bytes.fromhex(c)[::-1] for c in wanted}  # BGR in memory

    def look(display):
        for x, y, w, h in app_windows(display, pid):
            if w in widths and h in heights:
                raw, stride = grab(x, y, w, h, display)
                found = sum(1 for row in range(h) for col in range(0, w * 4, 4)
                            if raw[row * stride + col:row * stride + col + 3] in wanted)
                return x, y, w, h, found
        return None
    start = time.monotonic()
    last, shown = False, False
    while time.monotonic() - start < seconds:
        seen = frozen(look)
        if seen != last:
            last = seen
            ms = int((time.monotonic() - start) * 1000)
            print(ms, *(seen or ("none",)), flush=True)
        if seen and seen[4] > 0:
            shown = True
        elif shown:
            return True
        time.sleep(0.02)
    return shown


def window_colours(pid, width, height, part=None):
    def work(display):
        for x, y, w, h in app_windows(display, pid):
            if (w, h) == (width, height):
                print(x, y, w, h)
                px, py, pw, ph = part or (0, 0, w, h)
                colours(x + px, y + py, pw, ph, display)
                return True
        return False
    if not frozen(work):
        sys.exit(1)


def track(pid, width, height, seconds, bottom=None, after_a_move=False):
    # after_a_move: a panel still for a second ends the track only once it has moved, so that a slow
    # answer to the drag that is to move it does not end the track before it starts.
    exact = not height.endswith("+")
    height = int(height.rstrip("+"))
    deadline = time.monotonic() + seconds
    last, still_since, above, moved = None, None, False, not after_a_move
    while time.monotonic() < deadline:
        found = [w for w in frozen(lambda display: app_windows(display, pid))
                 if w[2] == width and (w[3] == height if exact else w[3] >= height)]
        now = time.monotonic()
        if found and found[0] != last:
            moved = moved or last is not None
            last, still_since = found[0], now
            print(*last, flush=True)
            if bottom is not None:
                if last[1] + last[3] < bottom:
                    above = True
                elif above:
                    return
        elif last and bottom is None and moved and now - still_since >= 1.0:
            return
        time.sleep(0.02)


def watch(pid, seconds, timed=False):
    # timed: each line starts with the milliseconds since the watch began, taken when the change was seen
    # (a reader that stamps lines itself lags behind on a busy machine).
    start = time.monotonic()
    deadline = start + seconds
    last = None
    while time.monotonic() < deadline:
        seen = frozen(lambda display: app_windows(display, pid))
        if seen != last:
            last = seen
            line = ";".join("%d %d %d %d" % w for w in seen)
            print("%d %s" % ((time.monotonic() - start) * 1000, line) if timed else line, flush=True)
        time.sleep(0.02)


def holds(display, pid, condition):
    if condition == "keyboard":
        return grabbed_by_another(display)
    for prefix, test in (("menus>=", operator.ge), ("menus<=", operator.le)):
        if condition.startswith(prefix):
            return test(len(app_windows(display, pid, normal_type=True)), int(condition[len(prefix):]))
    name, _, size = condition.partition("=")
    if name in ("window", "gone") and "x" in size:
        wanted = tuple(int(v) for v in size.split("x"))
        present = any(w[2:] == wanted for w in app_windows(display, pid))
        return present == (name == "window")
    sys.exit("unknown condition " + condition)


def wait_for(pid, seconds, conditions):
    deadline = time.monotonic() + seconds
    while True:
        if frozen(lambda display: all(holds(display, pid, c) for c in conditions)):
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.02)


def await_count(pid, width, height, wanted, minimum, seconds):
    wanted = {bytes.fromhex(c)[::-1] for c in wanted}  # BGR in memory

    def look(display):
        for x, y, w, h in app_windows(display, pid):
            if (w, h) == (width, height):
                raw, stride = grab(x, y, w, h, display)
                return sum(1 for row in range(h) for col in range(0, w * 4, 4)
                           if raw[row * stride + col:row * stride + col + 3] in wanted)
        return 0
    deadline = time.monotonic() + seconds
    first = True
    while True:
        found = frozen(look)
        if first:
            print("looking", flush=True)
            first = False
        if found >= minimum:
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.02)


def grabbed_by_another(display):
    status = xlib.XGrabKeyboard(display, xlib.XDefaultRootWindow(display), 0, 1, 1, 0)  # async, now
    if status == 0:  # GrabSuccess: nobody else had it
        xlib.XUngrabKeyboard(display, 0)
    return status == 1  # AlreadyGrabbed


def keyboard_grabbed():
    """Whether another client holds the keyboard grab. The probe's own grab is taken and given back while
    the server serves no one else, so it can never make the other client's grab fail."""
    return frozen(grabbed_by_another)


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
    elif len(sys.argv) == 7 and sys.argv[1] == "digest-times":
        digest_times(*(int(v) for v in sys.argv[2:7]))
    elif len(sys.argv) == 3 and sys.argv[1] == "windows":
        windows(int(sys.argv[2]))
    elif len(sys.argv) == 6 and sys.argv[1] == "window-count":
        window_count(int(sys.argv[2]), sizes(sys.argv[3]), int(sys.argv[4]), sys.argv[5].split(","))
    elif len(sys.argv) == 3 and sys.argv[1] == "normal-windows":
        windows(int(sys.argv[2]), normal_type=True)
    elif len(sys.argv) in (5, 9) and sys.argv[1] == "window-colours":
        window_colours(*(int(v) for v in sys.argv[2:5]), tuple(int(v) for v in sys.argv[5:9]) or None)
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "track":
        track(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], float(sys.argv[5]),
              int(sys.argv[6]) if len(sys.argv) == 7 else None)
    elif len(sys.argv) == 6 and sys.argv[1] == "track-moving":
        track(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], float(sys.argv[5]), after_a_move=True)
    elif len(sys.argv) == 7 and sys.argv[1] == "scene":
        sys.exit(0 if scene(int(sys.argv[2]), sizes(sys.argv[3]), sizes(sys.argv[4]), float(sys.argv[5]),
                            sys.argv[6].split(",")) else 1)
    elif len(sys.argv) >= 5 and sys.argv[1] == "await":
        sys.exit(0 if wait_for(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4:]) else 1)
    elif len(sys.argv) == 4 and sys.argv[1] == "watch-times":
        watch(int(sys.argv[2]), float(sys.argv[3]), timed=True)
    elif len(sys.argv) == 4 and sys.argv[1] == "watch":
        watch(int(sys.argv[2]), float(sys.argv[3]))
    elif len(sys.argv) == 8 and sys.argv[1] == "await-count":
        sys.exit(0 if await_count(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5].split(","),
                                  int(sys.argv[6]), float(sys.argv[7])) else 1)
    elif len(sys.argv) == 2 and sys.argv[1] == "keyboard-grabbed":
        sys.exit(0 if keyboard_grabbed() else 1)
    elif len(sys.argv) == 7 and sys.argv[1] == "count":
        count(*(int(v) for v in sys.argv[2:6]), sys.argv[6].split(","))
    elif len(sys.argv) == 7 and sys.argv[1] == "bounds":
        bounds(*(int(v) for v in sys.argv[2:6]), sys.argv[6].split(","))
    else:
        sys.exit(__doc__)
