#!/usr/bin/env python3
"""The game for programs against the clock: turns per second with random
commands through the Python module in one process and through --json over a
pipe, the terminal build piped with its pauses on as the reference, the cost
of a snapshot, a restore and a valid call, and all of it again on 8
processes at once. Each measure is bounded to a few seconds. Writes its
section of bench/RESULTS.md and prints it.

    PYTHONPATH=BUILD/python protocol_bench.py PROGRAM WALKTHROUGH RESULTS
"""
import datetime
import json
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile
import time

import bluedot

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import walkthrough_solution  # noqa: E402

SECTION = "## The game for programs"
START = ["", "", "", "n", "Sam", "cool"]
SECONDS = 2.0


def solution(path):
    return walkthrough_solution.solution(path)[1]


def words_of(commands):
    # Not "save": over --json it writes the disk and waits for it to be
    # durable, which is the disk's time, not the game's.
    return [c for c in commands if c != "save"] + ["look", "score", "i", "xyzzy", "help", "n", "s", "e", "w",
                                                   "get tag", "kill jock"]


def new_game(seed):
    game = bluedot.Game(seed=seed)
    for line in START:
        game.send(line)
    return game


def module_turns(words, seconds, seed=1):
    """Random commands through the module: turns a second, a new game
    whenever one ends."""
    rng = random.Random(seed)
    game = new_game(seed)
    turns = 0
    begun = time.perf_counter()
    while True:
        for _ in range(1000):
            step = game.send(rng.choice(words))
            turns += 1
            if step["prompt"] is None:
                seed += 1
                game = new_game(seed)
        spent = time.perf_counter() - begun
        if spent >= seconds:
            return turns / spent


def costs(commands, seconds):
    """Microseconds a snapshot, a restore and a valid call take, mid-game
    (the solution played up to its first fight)."""
    game = new_game(7)
    for line in commands[: commands.index("kill jock")]:
        game.send(line)
    out = {}
    snapshot = game.snapshot()
    for name, call in (("snapshot", game.snapshot), ("restore", lambda: game.restore(snapshot)),
                       ("valid", game.valid)):
        calls = 0
        begun = time.perf_counter()
        while time.perf_counter() - begun < seconds / 3:
            for _ in range(20):
                call()
            calls += 20
        out[name] = (time.perf_counter() - begun) / calls * 1e6
    out["valid commands"] = len(game.valid())
    out["snapshot bytes"] = len(snapshot)
    return out


def pipe_turns(program, words, seconds, seed=1):
    """Random commands through --json over a pipe: a line sent and its answer
    read before the next, as an agent plays; then the lines streamed, as a
    script pipes them, the answers read as they come. Once a game is over
    it is taken back to its first command prompt (a restore)."""
    rng = random.Random(seed)
    folder = tempfile.TemporaryDirectory()
    process = subprocess.Popen([program, "--json", "--seed", str(seed)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, cwd=folder.name)
    reader = process.stdout
    writer = process.stdin

    def send(line):
        writer.write(line.encode() + b"\n")
        writer.flush()
        return reader.readline()

    reader.readline()
    for line in START:
        send(line)
    first = json.loads(send('{"snapshot": true}'))["snapshot"]
    restore = json.dumps({"restore": first})
    turns = 0
    begun = time.perf_counter()
    while time.perf_counter() - begun < seconds:
        for _ in range(200):
            answer = send(rng.choice(words))
            turns += 1
            if b'"prompt": null' in answer:
                send(restore)
    lockstep = turns / (time.perf_counter() - begun)

    send('{"restore": ' + json.dumps(first) + "}")
    writer.close()
    process.wait()

    # Streamed: a file of lines (400 commands and a restore, again and
    # again) piped in as a script pipes them, the answers read as they come;
    # only the waits count, not the answers to the restores.
    with tempfile.TemporaryFile() as script:
        block = b"".join(rng.choice(words).encode() + b"\n" for _ in range(400)) + restore.encode() + b"\n"
        script.write(b"".join(line.encode() + b"\n" for line in START) + block * 2000)
        script.seek(0)
        process = subprocess.Popen([program, "--json", "--seed", str(seed)], stdin=script, stdout=subprocess.PIPE,
                                   cwd=folder.name)
        waits = 0
        begun = time.perf_counter()
        while time.perf_counter() - begun < seconds:
            chunk = process.stdout.read1(1 << 20)
            if not chunk:
                break
            waits += chunk.count(b'{"text": ')
        streamed = waits / (time.perf_counter() - begun)
        process.kill()
        process.wait()
    folder.cleanup()
    return lockstep, streamed


def terminal_turns(program, commands, seconds):
    """The terminal build with its input a pipe that stays open, so every
    pause runs its length: commands answered a second, counted from its first
    command prompt (the start-up's own pauses take five seconds)."""
    folder = tempfile.TemporaryDirectory()
    process = subprocess.Popen([program, "--seed", "7"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               cwd=folder.name)
    lines = START + commands
    process.stdin.write("".join(line + "\n" for line in lines).encode())
    process.stdin.flush()
    os.set_blocking(process.stdout.fileno(), False)
    shown = b""
    launched = time.perf_counter()
    begun = None
    while time.perf_counter() - launched < 10 + seconds:
        time.sleep(0.02)
        try:
            shown += os.read(process.stdout.fileno(), 1 << 20)
        except BlockingIOError:
            pass
        # Each command's echo follows its prompt.
        if begun is None and b"\n>" in shown:
            begun, prompts = time.perf_counter(), shown.count(b"\n>")
        elif begun is not None and time.perf_counter() - begun >= seconds:
            break
    process.kill()
    process.wait()
    folder.cleanup()
    if begun is None:
        return 0.0
    return (shown.count(b"\n>") - prompts) / (time.perf_counter() - begun)


def one_process(args):
    words, commands, seconds, seed = args
    out = {"turns": module_turns(words, seconds, seed)}
    out.update(costs(commands, seconds))
    return out


def main():
    program, walkthrough, results = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    commands = solution(walkthrough)
    words = words_of(commands)
    alone = one_process((words, commands, SECONDS, 1))
    pipe, streamed = pipe_turns(program, words, SECONDS)
    terminal = terminal_turns(program, commands, 5.0)
    with multiprocessing.get_context("spawn").Pool(8) as pool:
        eight = pool.map(one_process, [(words, commands, SECONDS, seed) for seed in range(1, 9)])
    with multiprocessing.get_context("spawn").Pool(8) as pool:
        pipes = pool.starmap(pipe_turns, [(program, words, SECONDS, seed) for seed in range(1, 9)])

    def spread(values):
        values = sorted(values)
        return f"{values[0]:,.0f} / {values[len(values) // 2]:,.0f} / {values[-1]:,.0f}"

    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    commit = subprocess.run(["git", "log", "-1", "--format=%h %s"], stdout=subprocess.PIPE, text=True,
                            cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    text = "\n".join([
        SECTION,
        "",
        f"- Date: {now}",
        f"- Machine: {os.cpu_count()} processors, load average {os.getloadavg()[0]:.1f} when done"
        f" (other work shares it); Python {sys.version.split()[0]}",
        f"- Game at: {commit}",
        "",
        "Random commands (the solution's, and a few more) from a new game's first command prompt, a new game",
        "whenever one ends; the module's figures include the Python loop that calls it and the dicts it",
        "builds. Over the pipe either each line waits for its answer before the next is sent, as an agent",
        "plays (two wake-ups of two processes a turn), or the lines are streamed as a script sends them.",
        "The costs are taken mid-game, at the solution's first fight. 8 processes: least / median / most.",
        "",
        "| measure | unit | one process | 8 processes at once | aim |",
        "|---|---|---|---|---|",
        f"| module, in process | turns/s | {alone['turns']:,.0f} | {spread(e['turns'] for e in eight)} | >= 100,000 |",
        f"| --json over a pipe, a line at a time | turns/s | {pipe:,.0f} | {spread(p for p, _ in pipes)} | >= 20,000 |",
        f"| --json over a pipe, lines streamed | turns/s | {streamed:,.0f} | {spread(s for _, s in pipes)} | >= 20,000 |",
        f"| terminal build piped, pauses on | turns/s | {terminal:,.2f} | — | reference |",
        f"| snapshot | µs | {alone['snapshot']:,.1f} | {spread(e['snapshot'] for e in eight)} | |",
        f"| restore | µs | {alone['restore']:,.1f} | {spread(e['restore'] for e in eight)} | |",
        f"| valid ({alone['valid commands']} commands listed) | µs | {alone['valid']:,.1f} | "
        f"{spread(e['valid'] for e in eight)} | < 1,000 |",
        f"| snapshot size | bytes | {alone['snapshot bytes']:,} | — | |",
        "",
    ])
    before = open(results, encoding="utf-8").read() if os.path.exists(results) else "# Benchmark results\n"
    at = before.find(SECTION)
    if at >= 0:
        end = before.find("\n## ", at + len(SECTION))
        before = before[:at] + (before[end + 1:] if end >= 0 else "")
    browser = before.find("## The browser page")
    if browser >= 0:
        after = before[:browser].rstrip() + "\n\n" + text + "\n" + before[browser:]
    else:
        after = before.rstrip() + "\n\n" + text
    with open(results, "w", encoding="utf-8") as f:
        f.write(after)
    print(text)


if __name__ == "__main__":
    main()
