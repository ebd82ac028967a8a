"""The solution of docs/WALKTHROUGH.md for the Python tests and the bench:
the commands of the fenced blocks between its two markers, in order, and the
seed the opening marker names."""
import re


def solution(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    part = text[text.index("<!-- solution begins"):text.index("<!-- solution ends -->")]
    seed = int(re.search(r"--seed (\d+)", part).group(1))
    commands, inside = [], False
    for line in part.split("\n"):
        if line.startswith("```"):
            inside = not inside
        elif inside:
            commands.append(line)
    return seed, commands
