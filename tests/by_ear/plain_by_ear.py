#!/usr/bin/python3
"""Plain mode by ear: the game played in a real terminal (xfce4-terminal, a
VTE terminal, on Xvfb) with the Orca screen reader listening, and every line
the game writes checked to be spoken once, in order, the title included.

What Orca says is read from its own debug log (its SPEECH OUTPUT lines), not
from a speech synthesizer's output. The lines the game writes are those of
the same seeded game with the same commands piped in. Orca runs in a PID
namespace of its own, so that its --replace ends no other Orca of the user.

Usage: plain_by_ear.py GAME [WORK_FOLDER]
Exit status: 0 every line spoken once in order, 1 not, 77 a tool is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TOOLS = ["Xvfb", "dbus-launch", "orca", "xfce4-terminal", "xdotool", "unshare"]
SEED = "7"
PAGES = ["", "", ""]
ANSWERS = ["n", "Sam", "cool"]
COMMANDS = ["look", "score", "n", "inventory", "quit"]
# Each line is typed once the game waits for it: the first room comes after
# pauses of 1, 1 and 3 seconds, a move after one of 1; the rest is margin for
# a loaded machine.
WAIT_AFTER = {"cool": 10, "n": 5}
KEY_ECHO = re.compile(r"^(\S|return|space|backspace|left shift|right shift) ?$")


def written_lines(game):
    """The game's lines in plain mode, the answers after their prompts."""
    script = "\n".join(PAGES + ANSWERS + COMMANDS) + "\n"
    out = subprocess.run([game, "--plain", "--seed", SEED], input=script.encode(), capture_output=True,
                         timeout=120).stdout.decode()
    return [line.rstrip() for line in out.split("\n") if line.strip()]


def spoken_lines(debug_log):
    """Orca's utterances, as lines, without the echo of the keys typed."""
    text = open(debug_log, encoding="utf-8", errors="replace").read()
    lines = []
    for found in re.finditer(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'established", text, re.S):
        said = found.group(1)
        if KEY_ECHO.match(said):
            continue
        # Orca's log goes on a said text's later lines after 18 blanks.
        for line in said.split("\n"):
            line = line[18:] if line.startswith(" " * 18) else line
            if line.strip():
                lines.append(line.rstrip())
    return lines


def compare(written, spoken, typed):
    """Every written line spoken once, in order; a prompt is spoken without
    the answer the player typed after it. Returns the faults found."""
    # What Orca said before the game (the shell, the command typed) is not
    # the game's: the game's part begins at the first of its lines heard.
    start = next((i for i, line in enumerate(written) if line in spoken), None)
    if start is None:
        return ["none of the lines written was heard"]
    faults = ["written %r, never heard" % line for line in written[:start]]
    at = spoken.index(written[start])
    for line in written[start:]:
        heard = spoken[at] if at < len(spoken) else None
        prompt_of = heard is not None and any(line == heard + answer for answer in typed if answer)
        if heard == line or prompt_of:
            at += 1
            continue
        faults.append("written %r, heard %r" % (line, heard))
        # Heard later (something came between) or never: go on from there.
        if line in spoken[at:]:
            at = spoken.index(line, at) + 1
    return faults


def play_by_ear(game, work):
    env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "run"),
               DISPLAY=":%d" % (100 + os.getpid() % 800), GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0")
    for folder in (env["HOME"], env["XDG_RUNTIME_DIR"]):
        os.makedirs(folder, mode=0o700, exist_ok=True)
    debug_log = os.path.join(work, "orca-debug.txt")
    script = os.path.join(work, "session.sh")
    typed = PAGES + ANSWERS + COMMANDS
    keys = []
    for line in typed:
        keys.append('xdotool type --delay 120 %s; xdotool key Return; sleep %d'
                    % (shlex_quote(line), WAIT_AFTER.get(line, 3)))
    with open(script, "w") as out:
        out.write("""set -u
Xvfb $DISPLAY -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1
eval $(dbus-launch --sh-syntax)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
sleep 1
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
orca --replace --debug-file=%(log)s >/dev/null 2>&1 & orca=$!
sleep 4
# A shell in the terminal, as a player has one; the game is started from it
# once the terminal has the focus and Orca follows it.
xfce4-terminal --disable-server --geometry=100x30 -x env PS1='$ ' bash --norc --noprofile >/dev/null 2>&1 & terminal=$!
sleep 3
window=$(xdotool search --class xfce4-terminal | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1
sleep 2
xdotool type --delay 60 %(start)s; xdotool key Return; sleep 3
%(keys)s
sleep 2
kill $terminal $orca 2>/dev/null; sleep 1
kill $xvfb $DBUS_SESSION_BUS_PID 2>/dev/null
""" % {"log": shlex_quote(debug_log), "start": shlex_quote("exec %s --plain --seed %s" % (game, SEED)),
       "keys": "\n".join(keys)})
    subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", "bash", script], env=env, timeout=300)
    return spoken_lines(debug_log)


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("plain mode by ear left out: it needs " + ", ".join(missing))
        return 77
    game = os.path.abspath(sys.argv[1])
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="bluedot-by-ear-")
    written = written_lines(game)
    spoken = play_by_ear(game, work)
    faults = compare(written, spoken, PAGES + ANSWERS + COMMANDS)
    print("%d lines written, %d lines heard (%s)" % (len(written), len(spoken), work))
    for fault in faults:
        print("  " + fault)
    if not faults:
        print("Every line was spoken once, in order, the title included.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
