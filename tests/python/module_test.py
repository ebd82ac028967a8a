"""The Python module plays the game as --json does: the same dict for every
wait, the walkthrough's solution to the win, games that share nothing in
one process or in several, snapshots and the commands worth trying.

Run by ctest with PYTHONPATH at the built module, BLUEDOT_PROGRAM at the
terminal build and BLUEDOT_WALKTHROUGH at docs/WALKTHROUGH.md.
"""
import json
import multiprocessing
import os
import random
import subprocess
import sys
import unittest

import bluedot

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import walkthrough_solution  # noqa: E402

START = ["", "", "", "n", "Sam", "cool"]


def solution():
    return walkthrough_solution.solution(os.environ["BLUEDOT_WALKTHROUGH"])[1]


def random_lines(seed, count):
    rng = random.Random(seed)
    words = solution() + ["xyzzy", "look", "score", "i", "help", "dial number", "602 7", "yes", "", "toggle"]
    return START + [rng.choice(words) for _ in range(count)]


def play_text(seed, lines):
    game = bluedot.Game(seed=seed)
    text = game.current()["text"]
    for line in lines:
        step = game.send(line)
        text += step.get("text", "")
    return text


class ModuleTest(unittest.TestCase):
    def test_every_wait_is_the_dict_json_writes(self):
        for seed in (7, 1, 2024):
            lines = random_lines(seed, 150) + ['{"valid": true}', '{"snapshot": true}']
            shown = subprocess.run([os.environ["BLUEDOT_PROGRAM"], "--json", "--seed", str(seed)],
                                   input="".join(l + "\n" for l in lines).encode(), stdout=subprocess.PIPE,
                                   check=True, timeout=120).stdout.decode()
            answers = [json.loads(line) for line in shown.splitlines()]
            game = bluedot.Game(seed=seed)
            mine = [game.current()]
            for line in lines[:-2]:
                mine.append(game.send(line))
            mine.append({"valid": game.valid()})
            mine.append({"snapshot": game.snapshot()})
            self.assertEqual(len(answers), len(mine))
            for number, (theirs, ours) in enumerate(zip(answers, mine)):
                self.assertEqual(theirs, ours, f"seed {seed}, answer {number}")

    def test_the_walkthrough_wins_the_game(self):
        game = bluedot.Game(seed=7)
        for line in START:
            game.send(line)
        for command in solution():
            self.assertEqual(game.current()["prompt"], "command", command)
            step = game.send(command)
        self.assertTrue(step["state"]["won"])
        self.assertTrue(step["state"]["over"])
        self.assertIsNone(step["prompt"])
        self.assertIn("error", game.send("look"))

    def test_games_in_one_process_share_nothing(self):
        lines = random_lines(5, 200)
        others = random_lines(6, 200)
        alone = play_text(11, lines)
        # The first and the last play the same; the one between plays other
        # lines from another seed, asks for the valid commands, and goes back
        # to snapshots, turn by turn between theirs.
        games = [bluedot.Game(seed=11), bluedot.Game(seed=12), bluedot.Game(seed=11)]
        texts = [g.current()["text"] for g in games]
        for line, other in zip(lines, others):
            for number, game in enumerate(games):
                if number == 1:
                    snapshot = game.snapshot()
                    game.valid()
                    game.send(other)
                    game.restore(snapshot)
                    game.send(other)
                else:
                    texts[number] += game.send(line).get("text", "")
        self.assertTrue(texts[0] == alone)
        self.assertTrue(texts[2] == alone)

    def test_games_in_parallel_processes_play_alike(self):
        lines = random_lines(9, 300)
        with multiprocessing.get_context("spawn").Pool(4) as pool:
            texts = pool.starmap(play_text, [(3, lines)] * 4)
        self.assertEqual(len(set(texts)), 1)
        self.assertEqual(texts[0], play_text(3, lines))

    def test_a_snapshot_plays_on_the_same_and_a_changed_one_is_refused(self):
        game = bluedot.Game(seed=7)
        for line in START + solution()[:20]:
            game.send(line)
        snapshot = game.snapshot()
        later = [game.send(line)["text"] for line in solution()[20:40]]
        other = bluedot.Game()
        other.restore(snapshot)
        self.assertEqual([other.send(line)["text"] for line in solution()[20:40]], later)
        changed = snapshot[:40] + ("A" if snapshot[40] != "A" else "B") + snapshot[41:]
        with self.assertRaises(ValueError):
            other.restore(changed)
        self.assertEqual(other.current()["state"]["room"], game.current()["state"]["room"])

    def test_valid_lists_only_commands_that_do_something(self):
        game = bluedot.Game(seed=7)
        for line in START:
            game.send(line)
        snapshot = game.snapshot()
        refusal = game.send("xyzzy xyzzy")
        valid = game.restore(snapshot) and game.valid()
        self.assertIn("l", valid)
        self.assertNotIn("get north", valid)
        for line in valid:
            game.restore(snapshot)
            step = game.send(line)
            shown = step["text"].split("\n", 1)[1]
            self.assertTrue(shown != refusal["text"].split("\n", 1)[1] or step["state"] != refusal["state"], line)


if __name__ == "__main__":
    unittest.main()
