#!/usr/bin/env python3
"""The text of --json is the game's transcript: on many seeded random
scripts, the texts of all the waits of `bluedot --json --seed N`, one after
the other, are the very bytes `bluedot --seed N --transcript FILE` writes for
the same input, and the program answers every line with one JSON object.

    scripts_match_transcript.py PROGRAM WALKTHROUGH GAMES [RUNNER...]

RUNNER is what runs the program (wine for bluedot.exe); each game plays in a
folder of its own, so saves do not carry over.
"""
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import walkthrough_solution  # noqa: E402

START = ["", "", "", "n", "Sam", "cool"]
JUNK = ["", "xyzzy", "?", "l", "i", "q", "y", "n", "yes", "no", "602", "480 555 1234", "123", "a" * 90,
        "get", "go", "look", "score", "help", "toggle", "inventory", "dial number", "  look  ",
        "caf\u00e9 \u00fcber", "tab\there", "kill", "buy gun", "sell tag", "save"]


def walkthrough_commands(path):
    return walkthrough_solution.solution(path)


def vocabulary(commands):
    verbs = sorted({c.split()[0] for c in commands if " " in c} | {"examine", "drop", "eat", "wield", "wear"})
    nouns = sorted({c.split()[-1] for c in commands if " " in c} | {"north", "south", "dog", "sandwich"})
    words = list(commands) + JUNK + list("nsewud")
    words += [f"{v} {n}" for v in verbs for n in nouns]
    return words


def script(rng, words, commands):
    lines = list(START)
    if rng.random() < 0.3:
        # Far into the game: part of the solution first, then chance.
        lines += commands[: rng.randrange(len(commands))]
    for _ in range(rng.randrange(5, 120)):
        lines.append(rng.choice(words))
    return "".join(line + "\n" for line in lines).encode("utf-8")


def run(runner, program, arguments, data, folder):
    for _ in range(2):
        done = subprocess.run(runner + [program] + arguments, input=data, cwd=folder, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=300)
        # On a loaded machine wine now and then ends a program before it has
        # run a line of its own; every game writes its title first, so a run
        # that wrote nothing, or nothing but wine's own complaint, is run once
        # more.
        if not runner or done.stdout or any(not line.startswith(b"wine") for line in done.stderr.splitlines()):
            break
        print(f"{program} {' '.join(arguments)} wrote nothing (status {done.returncode}); it runs once more")
    return done


def check(runner, program, work, game, seed, data):
    """Why game `game` failed, or None."""
    terminal = os.path.join(work, f"t{game}")
    protocol = os.path.join(work, f"p{game}")
    os.mkdir(terminal)
    os.mkdir(protocol)
    run(runner, program, ["--seed", str(seed), "--transcript", "t.txt"], data, terminal)
    with open(os.path.join(terminal, "t.txt"), "rb") as f:
        expected = f.read().decode("utf-8")
    shown = run(runner, program, ["--json", "--seed", str(seed)], data, protocol)
    answers = [json.loads(line) for line in shown.stdout.decode("utf-8").splitlines()]
    text = "".join(a["text"] for a in answers if "text" in a)
    steps = [a for a in answers if "text" in a]
    # The terminal's input ran out at a wait: it ends the game there and
    # gives the screen back with the cursor on a line of its own, while
    # the program over --json leaves the game at its wait.
    if steps and steps[-1]["prompt"] is not None and expected.endswith("\n") and not text.endswith("\n"):
        text += "\n"
    if text != expected:
        at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b), min(len(text), len(expected)))
        return f"the texts part at character {at}: {text[at - 40:at + 40]!r} against {expected[at - 40:at + 40]!r}"
    if not steps or steps[0]["prompt"] != "key":
        return "the first wait is not the title page's key"
    if any(a["state"]["over"] != (a["prompt"] is None) for a in steps):
        return "a wait with no prompt that is not the end, or the reverse"
    if len(answers) != 1 + min(data.count(b"\n"), len(answers) - 1):
        return "not one answer a line"
    return None


def main():
    program, walkthrough, games = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    runner = sys.argv[4:]
    _, commands = walkthrough_commands(walkthrough)
    words = vocabulary(commands)
    rng = random.Random(20261219)
    played = []
    for game in range(games):
        seed = rng.randrange(2**32)
        played.append((game, seed, script(rng, words, commands)))
    # The games are played side by side: each in folders of its own, so
    # nothing of one reaches another.
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        whys = list(pool.map(lambda g: check(runner, program, work, *g), played))
        failed = [(game, seed, data, why) for (game, seed, data), why in zip(played, whys) if why]
        for game, seed, data, why in failed[:3]:
            print(f"game {game} (seed {seed}): {why}")
            print("  its input: " + data.decode("utf-8").replace("\n", " | ")[:2000])
    print(f"{games} seeded scripts: {games - len(failed)} matched the transcript")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
