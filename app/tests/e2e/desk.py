"""The designer's desk for the end-to-end scenarios: the real `ostrim` in a program folder of its
own, with a sandboxed HOME and XDG folders, on the X server that scripts/xsession started, driven
only through that server (xdotool keys and clicks on windows found by their names) and judged by
what it leaves on disk: the saved workbook (openpyxl, `sheetctl dump`), the database (sqlite3) and
the PDF files (pdftotext).

A scenario is a function of a Desk; `main` runs it and ends the process with its verdict. Every
step is named (Desk.step) and photographed into the shots folder; a failure says the step, what
was seen and what was expected. The shots stay when the scenario fails (or OSTRIM_KEEP_SHOTS=1).

Keys and clicks are only sent: the X server hands them to the program in their order, and the
program takes them one after another, also those that come while a command of it works. A
scenario waits only for what a step changes before it goes where that change leads: a window
shown, placed or gone (by its name), a box answered gone (by its id: until then it still shows
and would pass for the next one), a file written anew, the hourglass of a command gone.
Keys typed ahead are taken by the window that has the focus when the program reads them: before
it goes to another window after typing into one, a scenario waits for the program at rest
(Desk.wait_at_rest: none of its threads running).
"""

import argparse
import ctypes
import hashlib
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

# The layouts of a Russian desk: us first, ru second, and the ru group locked while typing, so
# that shortcuts are pressed in the ru group as a Russian user presses them.
LAYOUTS = "us,ru"
RU_GROUP = 1

# The keys of the modifiers as a combination names them.
MODIFIER_KEYS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

# The names of the cursors that say the program is busy ("" for an animated one).
BUSY_CURSORS = ("", "watch", "wait", "left_ptr_watch", "progress")

SHEET_WINDOW = r"— Острим$"        # "<workbook>[*] — Острим"
TITLE_WINDOW = r"^Острим [0-9]"       # "Острим 2.05.31   Острим - [<workbook>]"


class Failure(Exception):
    """A step of the scenario did not end as a user expects: what was seen, and what was expected."""

    def __str__(self):
        return "; expected: ".join(str(a) for a in self.args)


class Skip(Exception):
    """The scenario cannot run on this machine: the reason is told and the run counts as skipped."""


SKIPPED = 77  # the exit code of a skipped scenario (the tests' SKIP_RETURN_CODE)


def check(condition, seen, expected=None):
    if not condition:
        raise Failure(f"seen: {seen}", *([expected] if expected is not None else []))


def run(*args, timeout=60, ok=True):
    p = subprocess.run([str(a) for a in args], capture_output=True, text=True, timeout=timeout)
    if ok and p.returncode != 0:
        raise Failure(f"{' '.join(map(str, args))} failed ({p.returncode}): {p.stderr.strip()}")
    return p.stdout


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


class XServer:
    """What the scenario asks the X server itself: the keyboard's layout group (libX11's XKB calls)
    and the cursor the pointer shows (XFixes)."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
        self.x.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.fixes = ctypes.CDLL("libXfixes.so.3")
        self.fixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        self.fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display")

    def cursor(self):
        """The name of the cursor the pointer shows: empty for an animated one (the hourglass)."""
        image = self.fixes.XFixesGetCursorImage(self.display)
        if not image:
            return ""
        name = (image.contents.name or b"").decode(errors="replace")
        self.x.XFree(image)
        return name

    def group(self):
        state = (ctypes.c_ubyte * 64)()
        self.x.XkbGetState(self.display, 0x100, state)  # XkbUseCoreKbd
        return state[0]

    def press(self, combination):
        """Presses a combination ("ctrl+shift+equal") by the keycodes of its keys, in the group that
        is locked: the layout, not the sender, makes the character."""
        codes = []
        for name in combination.split("+"):
            name = MODIFIER_KEYS.get(name, name)
            code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
            check(code, f"no key for {name!r} on the keyboard")
            codes.append(code)
        for code in codes:
            self.xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)

    def lock(self, group):
        self.x.XkbLockGroup(self.display, 0x100, group)
        self.x.XSync(self.display, 0)
        check(self.group() == group, f"layout group {self.group()}", f"group {group}")


class Desk:
    def __init__(self, bin_dir, shots, name):
        self.bin = os.path.abspath(bin_dir)
        self.name = name
        self.root = tempfile.mkdtemp(prefix=f"e2e-{name}-")
        self.shots = shots
        self.shot_count = 0
        self.current = "start"
        self.started = time.monotonic()
        self.process = None
        self.log = []
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots, exist_ok=True)
        # The program folder: the program, its database and its workbook template.
        self.program_dir = os.path.join(self.root, "Острим программа")
        os.makedirs(self.program_dir)
        program = os.path.join(self.program_dir, "ostrim")
        try:
            os.link(os.path.join(self.bin, "ostrim"), program)
        except OSError:
            shutil.copy2(os.path.join(self.bin, "ostrim"), program)
        for f in ("BAZA.sqlite", "ostrim.xltx"):
            shutil.copy2(os.path.join(self.bin, f), self.program_dir)
        self.database = os.path.join(self.program_dir, "BAZA.sqlite")
        # The user's folders.
        self.env = dict(os.environ)
        for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_STATE_HOME", "state"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(self.root, "user", sub)
            os.makedirs(path, mode=0o700)
            self.env[var] = path
        self.env.pop("QT_QPA_PLATFORM", None)  # xcb, the desk's
        self.env.setdefault("LANG", "ru_RU.UTF-8")
        self.env.setdefault("LC_ALL", self.env["LANG"])
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.runner = []  # what the program is started through (another user's run)
        self.x_server = XServer()
        # The first key sent makes the X server's test keyboard the one the keys come from, and the
        # keyboard's map is announced anew: the window manager then takes its keys (Alt+F4) again,
        # and a key of it sent meanwhile would reach the program instead. That key goes first,
        # before the layouts are set and long before any window is open.
        self.x_server.press("shift")
        run("setxkbmap", "-layout", LAYOUTS)
        self.project = os.path.join(self.root, "Проекты")

    # ---- steps and pictures ----

    def step(self, text):
        self.current = text
        self.note(f"step: {text}")

    def note(self, text):
        line = f"[{time.monotonic() - self.started:7.1f} s] {text}"
        self.log.append(line)
        print(line, flush=True)

    def shot(self, label=None):
        self.shot_count += 1
        safe = re.sub(r"[^\w.-]+", "_", label or self.current)[:60]
        path = os.path.join(self.shots, f"{self.shot_count:03d}-{safe}.png")
        subprocess.run(["import", "-window", "root", path], capture_output=True, timeout=30)
        return path

    # ---- the program ----

    def as_user(self, uid, groups=()):
        """From now on the program runs as another user of this computer (uid and gid `uid`, no
        other groups than `groups`, through setpriv), the user's folders theirs and the program
        folder theirs to use. Only root can: Skip otherwise."""
        if os.geteuid() != 0:
            raise Skip("only root runs the program as another user")
        setpriv = shutil.which("setpriv")
        if not setpriv:
            raise Skip("setpriv (util-linux) is missing")
        os.chmod(self.root, 0o755)
        os.chmod(self.program_dir, 0o777)
        for f in os.listdir(self.program_dir):
            path = os.path.join(self.program_dir, f)
            os.chmod(path, 0o755 if os.access(path, os.X_OK) else 0o666)
        user = os.path.dirname(self.env["HOME"])
        for path in [user] + [os.path.join(user, sub) for sub in os.listdir(user)]:
            os.chown(path, uid, uid)
            os.chmod(path, 0o700)
        others = f"--groups={','.join(map(str, groups))}" if groups else "--clear-groups"
        self.runner = [setpriv, f"--reuid={uid}", f"--regid={uid}", others]

    def make_sample_project(self):
        run(os.path.join(self.bin, "ostrim-sampleproject"), self.project, timeout=120)
        book = os.path.join(self.project, "РАЗРАБОТКА", "БП-24", "БП-24.xlsx")
        check(os.path.isfile(book), f"no workbook at {book}")
        return book

    def start(self, *args):
        check(self.process is None or self.process.poll() is not None, "the program is running already")
        self.out = open(os.path.join(self.root, "ostrim.out"), "a")
        self.process = subprocess.Popen([*self.runner, os.path.join(self.program_dir, "ostrim"), *args],
                                        env=self.env, cwd=self.root, stdout=self.out, stderr=subprocess.STDOUT)

    def open(self, book):
        """`ostrim WORKBOOK`: the program started on a workbook, its spreadsheet window and its
        title-block window shown, and the ru group locked for what is typed next."""
        self.start(book)
        sheet = self.wait_window(SHEET_WINDOW)
        title = self.wait_window(TITLE_WINDOW)
        # The title-block window reads the document under the hourglass and takes the focus at
        # the end: the scenario goes on once the hourglass is gone.
        self.wait_no_hourglass(sheet)
        self.ru()
        return sheet, title

    def wait_no_hourglass(self, sheet, timeout=120):
        """Waits until the program's windows show no hourglass, the pointer resting on the
        spreadsheet window's status line (where no other cursor than the arrow and the hourglass
        shows)."""
        wx, wy, width, height = self.geometry(sheet)
        self.point(wx + width // 2, wy + height - 6)
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.x_server.cursor() not in BUSY_CURSORS:
                return
            time.sleep(0.1)
        raise Failure(f"the hourglass still shows {timeout} s later", "the program at rest")

    def wait_at_rest(self, timeout=120, quiet=0.5):
        """Waits until the program has taken every key and click sent to it: none of its threads
        runs or waits for the disk for `quiet` seconds on end. Keys typed ahead while a handler
        works (the designation field lays a new document's blank at every letter, with no
        hourglass) are taken by the window that has the focus when the program reads them: a
        scenario that goes to another window waits for this first."""
        end = time.monotonic() + timeout
        since = None
        while time.monotonic() < end and self.running():
            if all(state == "S" for state in thread_states(self.process.pid)):
                since = since or time.monotonic()
                if time.monotonic() - since >= quiet:
                    return
            else:
                since = None
            time.sleep(0.05)
        if self.running():
            raise Failure(f"the program still works {timeout} s later", "the program at rest")

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=60):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.shot("still running")
            raise Failure(f"the program still runs {timeout} s later", "its end")
        return code

    def opens_files(self):
        """Whether the program can hand a file to a program that opens it (a PDF to its viewer):
        the toolkit hands it to xdg-open, where that is on the program's PATH."""
        return shutil.which("xdg-open", path=self.env.get("PATH")) is not None

    def output(self):
        with open(os.path.join(self.root, "ostrim.out"), errors="replace") as f:
            return f.read()

    def wait_written(self, path, before, timeout=60):
        """Waits until a file is written anew (its state differs from `before`, file_state's)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if file_state(path) != before:
                return
            if not self.running():
                raise Failure(f"the program ended ({self.process.returncode}) before it wrote {os.path.basename(path)}")
            time.sleep(0.1)
        self.shot("not written")
        raise Failure(f"{os.path.basename(path)} not written within {timeout} s", "it saved")

    def finish(self, timeout=15):
        """Stops a program left running by a failed scenario."""
        if self.running():
            self.process.kill()
            self.process.wait(timeout)

    # ---- windows ----

    def windows(self, pattern):
        """The ids of the program's visible windows whose name matches."""
        out = run("xdotool", "search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name", pattern, ok=False)
        return [int(w) for w in out.split()]

    def window_name(self, wid):
        return run("xdotool", "getwindowname", wid, ok=False).strip()

    def label(self, wid):
        """A window as a failure names it: its name, or its id where it has none (a list, or a
        window gone meanwhile)."""
        name = self.window_name(wid)
        return repr(name) if name else f"{wid:#x} (no name)"

    def wait_window(self, pattern, timeout=60, gone=False):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.windows(pattern) if self.running() else []
            if gone and not found:
                return None
            if found and not gone:
                return self.wait_placed(found[-1], max(1, end - time.monotonic()))
            if not self.running() and not gone:
                raise Failure(f"the program ended ({self.process.returncode}) while waiting for a window "
                              f"named /{pattern}/; its output: {self.output()[-2000:]}")
            time.sleep(0.1)
        self.shot("no window")
        names = [self.window_name(w) for w in self.windows(".")] if self.running() else []
        raise Failure(f"{'a' if gone else 'no'} window named /{pattern}/ after {timeout} s (windows: {names})",
                      "it gone" if gone else "it shown")

    def wait_placed(self, wid, timeout=30):
        """Waits until the window manager has framed a window (not a list or menu that the program
        places itself) and it stands still: two looks at its place a moment apart find it the
        same. Returns the window."""
        end = time.monotonic() + timeout
        last = None
        own = "Override Redirect State: yes" in run("xwininfo", "-id", wid, ok=False)
        while time.monotonic() < end:
            framed = own or "_NET_FRAME_EXTENTS(CARDINAL)" in run("xprop", "-id", wid, "_NET_FRAME_EXTENTS", ok=False)
            place = self.geometry(wid) if framed else None
            if place is not None and place == last:
                return wid
            last = place
            time.sleep(0.1)
        raise Failure(f"the window {self.label(wid)} still moves {timeout} s later", "it placed")

    def lists(self):
        """The program's open lists and menus: its visible windows that it places itself, out of
        the window manager's hands (they have no name to find them by)."""
        return [w for w in self.windows("") if "Override Redirect State: yes" in run("xwininfo", "-id", w, ok=False)]

    def wait_list(self, gone=False, timeout=30):
        """Waits until a list of the program is open (or, `gone`, none is)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if bool(self.lists()) != gone or not self.running():
                return
            time.sleep(0.1)
        self.shot("list")
        raise Failure(f"{'a' if gone else 'no'} list open after {timeout} s", "it closed" if gone else "it open")

    def geometry(self, wid):
        # xwininfo's absolute place of the client area (xdotool's counts the frame twice).
        try:
            out = run("xwininfo", "-id", wid)
        except Failure:
            raise Failure(f"the window {wid} is gone (the program closed or replaced it)", "it still open")
        g = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s*(-?\d+)", out, re.M))
        return (int(g["Absolute upper-left X"]), int(g["Absolute upper-left Y"]), int(g["Width"]), int(g["Height"]))

    def active_window(self):
        out = run("xdotool", "getactivewindow", ok=False).strip()
        return int(out) if out.isdigit() else None

    def activate(self, wid):
        run("xdotool", "windowactivate", "--sync", wid, ok=False)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self.active_window() == wid:
                return
            time.sleep(0.1)
        raise Failure(f"window {self.label(wid)} did not become active", "it active")

    def wait_gone(self, wid, timeout=30):
        """Waits until a window of the program is no longer on the screen (closed, hidden or the
        program ended)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.running() or wid not in self.windows(""):
                return
            time.sleep(0.1)
        self.shot("window not gone")
        raise Failure(f"the window {self.label(wid)} still shown {timeout} s later", "it gone")

    def click(self, wid, x, y, button=1, repeat=1):
        """A click at a point of a window's client area."""
        wx, wy, _, _ = self.geometry(wid)
        self.point(wx + x, wy + y)
        run("xdotool", "click", "--repeat", repeat, button)

    def point(self, x, y):
        """Moves the pointer to a point of the screen. (xdotool's --sync waits for the pointer to
        move: where it stands there already, it would wait for its timeout.)"""
        at = dict(re.findall(r"^(X|Y)=(\d+)", run("xdotool", "getmouselocation", "--shell"), re.M))
        if (int(at["X"]), int(at["Y"])) != (x, y):
            run("xdotool", "mousemove", "--sync", x, y)

    def key(self, *keys):
        for k in keys:
            run("xdotool", "key", "--delay", "40", k)

    def press(self, combination):
        """Presses a combination ("ctrl+shift+equal") by its keys in the locked group, the layout
        making the character: Ctrl++ in the ru group as a Russian user presses it. (`key` sends a
        key in whichever group has the character it names.)"""
        self.x_server.press(combination)

    def type(self, text):
        """Types a text as keys, each character by the key and group that make it (a Cyrillic
        letter by its key in the ru group); "\\t" and "\\n" are Tab and Enter."""
        for part in re.split(r"([\t\n])", text):
            if part == "\t":
                self.key("Tab")
            elif part == "\n":
                self.key("Return")
            elif part:
                run("xdotool", "type", "--delay", "25", part)

    def ru(self):
        self.x_server.lock(RU_GROUP)

    def clipboard(self, text):
        """Puts a text on the clipboard as another program copies it (xclip stays on as its owner
        until the program takes the clipboard or the X server ends)."""
        p = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
        p.communicate(text, timeout=10)


# ---- what the program left on disk ----

def sheet_values(book, sheet):
    """Every cell value of a worksheet of a saved workbook: {address: value}."""
    import openpyxl
    wb = openpyxl.load_workbook(book, read_only=False, data_only=True)
    check(sheet in wb.sheetnames, f"sheets {wb.sheetnames}", f"a sheet {sheet!r}")
    ws = wb[sheet]
    return {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}


def file_state(path):
    """What changes whenever a file is written: the workbook is written to a new file that
    replaces the old one."""
    try:
        st = os.stat(path)
    except FileNotFoundError:
        return None
    return (st.st_ino, st.st_mtime_ns, st.st_size)


def content_and_rights(path):
    """What a file holds (its SHA-1) and who may do what with it: owner, group and mode."""
    st = os.stat(path)
    with open(path, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest(), st.st_uid, st.st_gid, st.st_mode & 0o7777


def as_typed(value):
    """A cell value as a Russian user types it: numbers with a decimal comma, whole ones without
    a fraction; an empty cell as ""."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return str(value)
    if isinstance(value, (int, float)):
        return str(int(value)) if float(value).is_integer() else repr(float(value)).replace(".", ",")
    return str(value)


def check_cells(book, sheet, expected):
    """Judges a worksheet of a saved workbook cell by cell: every address of `expected` holds its
    text ("" for an empty cell)."""
    values = sheet_values(book, sheet)
    wrong = {a: (want, as_typed(values.get(a))) for a, want in expected.items() if as_typed(values.get(a)) != want}
    order = sorted(wrong, key=lambda a: (int(re.sub(r"\D", "", a)), len(a), a))[:8]
    check(not wrong, f"sheet {sheet!r}: " + ", ".join(f"{a} {wrong[a][1]!r}" for a in order),
          ", ".join(f"{a} {wrong[a][0]!r}" for a in order))


def sheet_names(book):
    import openpyxl
    return openpyxl.load_workbook(book, read_only=True).sheetnames


def list_row(book, designation):
    """The list sheet's row of a document, by its headings."""
    import openpyxl
    wb = openpyxl.load_workbook(book, read_only=True, data_only=True)
    rows = list(wb["список"].iter_rows(values_only=True))
    heads = [str(h) if h is not None else "" for h in rows[0]]
    for r in rows[1:]:
        if designation in [str(v) for v in r if v is not None]:
            return {heads[i]: ("" if v is None else str(v)) for i, v in enumerate(r) if i < len(heads)}
    raise Failure(f"no row of {designation} in the list sheet")


def sheet_dump(bin_dir, book, sheet):
    """The cells, rows and merges of a worksheet as `sheetctl dump` writes them."""
    out = run(os.path.join(bin_dir, "sheetctl"), "dump", book, timeout=120)
    lines, inside = [], False
    for line in out.splitlines():
        if line.startswith("sheet "):
            inside = f'"{sheet}"' in line
            continue
        if not line.startswith("  "):
            inside = False
        if inside and re.match(r"  (row|cell|merge|column) ", line):
            lines.append(line)
    check(lines, f"nothing of sheet {sheet!r} in the dump")
    return lines


def pdf_text(path):
    return run("pdftotext", "-layout", path, "-", timeout=60)


def new_files(folder, suffix, since):
    found = []
    for base, _, files in os.walk(folder):
        for f in files:
            p = os.path.join(base, f)
            if f.lower().endswith(suffix) and os.path.getmtime(p) >= since:
                found.append(p)
    return sorted(found, key=os.path.getmtime)


def thread_states(pid):
    """The scheduler states of a process's threads ("R" running, "S" sleeping, "D" waiting for
    the disk...), from /proc; none when the process is gone."""
    states = []
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return states
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/stat") as f:
                states.append(f.read().rsplit(")", 1)[1].split()[0])
        except OSError:  # ended meanwhile
            pass
    return states


def query(database, sql, *args):
    con = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    try:
        return con.execute(sql, args).fetchall()
    finally:
        con.close()


# ---- running a scenario ----

def main(name, scenario):
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True, help="the folder of the built programs")
    parser.add_argument("--shots", required=True, help="where the step pictures go")
    a = parser.parse_args()
    desk = Desk(a.bin, a.shots, name)
    ok = False
    try:
        scenario(desk)
        ok = True
    except Skip as e:
        print(f"{name}: skipped: {e}")
        desk.finish()
        shutil.rmtree(desk.shots, ignore_errors=True)
        shutil.rmtree(desk.root, ignore_errors=True)
        sys.exit(SKIPPED)
    except Failure as e:
        desk.shot("failed")
        print(f"FAILED at step \"{desk.current}\": {e}", file=sys.stderr)
    except Exception:
        desk.shot("failed")
        print(f"FAILED at step \"{desk.current}\":", file=sys.stderr)
        traceback.print_exc()
    finally:
        desk.finish()
    took = time.monotonic() - desk.started
    print(f"{name}: {'passed' if ok else 'failed'} in {took:.1f} s ({desk.shot_count} shots in {desk.shots})")
    if not ok:
        print("the program's output (end):\n" + desk.output()[-3000:] if os.path.exists(
            os.path.join(desk.root, "ostrim.out")) else "", file=sys.stderr)
    keep = not ok or os.environ.get("OSTRIM_KEEP_SHOTS") == "1"
    if not keep:
        shutil.rmtree(desk.shots, ignore_errors=True)
    if ok or os.environ.get("OSTRIM_KEEP_FILES") != "1":
        shutil.rmtree(desk.root, ignore_errors=True)
    else:
        print(f"the files of the run stay in {desk.root}", file=sys.stderr)
    sys.exit(0 if ok else 1)
