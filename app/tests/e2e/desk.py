"""The designer's desk for the end-to-end scenarios: the real `ostrim` in a program folder of its
own, with a sandboxed HOME and XDG folders, on the X server that scripts/xsession started, driven
only through that server (xdotool keys and clicks on windows found by their names) and judged by
what it leaves on disk: the saved workbook (openpyxl, `sheetctl dump`), the database (sqlite3) and
the PDF files (pdftotext).

A scenario is a function of a Desk; `main` runs it and ends the process with its verdict. Every
step is named (Desk.step) and photographed into the shots folder; a failure says the step, what
was seen and what was expected. The shots stay when the scenario fails (or OSTRIM_KEEP_SHOTS=1).
"""

import argparse
import ctypes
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

SHEET_WINDOW = r"— Острим$"        # "<workbook>[*] — Острим"
TITLE_WINDOW = r"^Острим [0-9]"       # "Острим 2.05.31   Острим - [<workbook>]"


class Failure(Exception):
    """A step of the scenario did not end as a user expects."""


class Skip(Exception):
    """The scenario cannot run on this machine: the reason is told and the run counts as skipped."""


SKIPPED = 77  # the exit code of a skipped scenario (the tests' SKIP_RETURN_CODE)


def check(condition, seen, expected=None):
    if not condition:
        raise Failure(f"seen: {seen}" + (f"; expected: {expected}" if expected is not None else ""))


def run(*args, timeout=60, ok=True):
    p = subprocess.run([str(a) for a in args], capture_output=True, text=True, timeout=timeout)
    if ok and p.returncode != 0:
        raise Failure(f"{' '.join(map(str, args))} failed ({p.returncode}): {p.stderr.strip()}")
    return p.stdout


class Keyboard:
    """The X keyboard's layout group, through libX11's XKB calls."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
        self.x.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise Failure("no X display")

    def group(self):
        state = (ctypes.c_ubyte * 64)()
        self.x.XkbGetState(self.display, 0x100, state)  # XkbUseCoreKbd
        return state[0]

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
        self.keyboard = Keyboard()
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

    def as_user(self, uid):
        """From now on the program runs as another user of this computer (uid and gid `uid`, no
        other groups, through setpriv), the user's folders theirs and the program folder theirs to
        use. Only root can: Skip otherwise."""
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
        self.runner = [setpriv, f"--reuid={uid}", f"--regid={uid}", "--clear-groups"]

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
        self.ru()
        return sheet, title

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=60):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.shot("still running")
            raise Failure(f"the program still runs {timeout} s later", "its end")
        return code

    def output(self):
        with open(os.path.join(self.root, "ostrim.out"), errors="replace") as f:
            return f.read()

    def cpu_ticks(self):
        try:
            with open(f"/proc/{self.process.pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])
        except (OSError, IndexError):
            return None

    def settle(self, timeout=60, quiet_ms=150):
        """Waits until the program has handled what it was sent: its processor time stands still
        for a moment (a window program at rest uses none)."""
        end = time.monotonic() + timeout
        last = self.cpu_ticks()
        still_since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            ticks = self.cpu_ticks()
            if ticks is None:
                return
            if ticks - (last or 0) > 0:
                last = ticks
                still_since = time.monotonic()
            elif time.monotonic() - still_since >= quiet_ms / 1000:
                return
        raise Failure(f"the program is still busy {timeout} s later", "it at rest")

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

    def wait_window(self, pattern, timeout=60, gone=False):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.windows(pattern) if self.running() else []
            if gone and not found:
                return None
            if found and not gone:
                self.settle()
                return found[-1]
            if not self.running() and not gone:
                raise Failure(f"the program ended ({self.process.returncode}) while waiting for a window "
                              f"named /{pattern}/; its output: {self.output()[-2000:]}")
            time.sleep(0.1)
        self.shot("no window")
        names = [self.window_name(w) for w in self.windows(".")] if self.running() else []
        raise Failure(f"{'a' if gone else 'no'} window named /{pattern}/ after {timeout} s (windows: {names})",
                      "it gone" if gone else "it shown")

    def geometry(self, wid):
        # xwininfo's absolute place of the client area (xdotool's counts the frame twice).
        try:
            out = run("xwininfo", "-id", wid)
        except Failure:
            raise Failure(f"the window {wid} is gone (the program closed or replaced it)", "it still open")
        g = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s*(-?\d+)", out, re.M))
        return (int(g["Absolute upper-left X"]), int(g["Absolute upper-left Y"]), int(g["Width"]), int(g["Height"]))

    def activate(self, wid):
        run("xdotool", "windowactivate", "--sync", wid, ok=False)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if run("xdotool", "getactivewindow", ok=False).strip() == str(wid):
                self.settle()
                return
            time.sleep(0.1)
        raise Failure(f"window {self.window_name(wid)!r} did not become active", "it active")

    def click(self, wid, x, y, button=1, repeat=1):
        """A click at a point of a window's client area."""
        wx, wy, _, _ = self.geometry(wid)
        run("xdotool", "mousemove", "--sync", wx + x, wy + y, "click", "--repeat", repeat, button)
        self.settle()

    def key(self, *keys):
        for k in keys:
            run("xdotool", "key", "--delay", "40", k)
            self.settle()

    def type(self, text):
        """Types a text as keys; "\\t" and "\\n" are Tab and Enter."""
        for part in re.split(r"([\t\n])", text):
            if part == "\t":
                self.key("Tab")
            elif part == "\n":
                self.key("Return")
            elif part:
                run("xdotool", "type", "--delay", "25", part)
                self.settle()

    def keys_of(self, text):
        """Types a text in one go; "\t" in it is Tab, a "\n" at its end Enter."""
        enter = text.endswith("\n")
        if text.rstrip("\n"):
            run("xdotool", "type", "--delay", "25", text.rstrip("\n"))
        if enter:
            run("xdotool", "key", "Return")  # xdotool types a line feed as no key the program takes
        self.settle()

    def ru(self):
        self.keyboard.lock(RU_GROUP)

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
