#!/usr/bin/env python3
"""The scenario runner's services server: an online scenario gets one of its own, reachable with the token
the game's data folder holds, and none is left running after the game ends, whatever its end; a server
that cannot start fails its scenario without running the game. A stand-in game records what it met.

    SERVICES_SERVER=build/debug/tools/services-server/services-server tools/scenarios/run_test.py"""
import json
import os
import socket
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path
from urllib.parse import urlparse

RUNNER = Path(__file__).resolve().parent / "run"
SERVER = os.environ.get("SERVICES_SERVER", "")

# Writes what it was given and what the services answered to $RECORD_DIR/<scenario>.json, then exits with
# $GAME_EXIT_CODE.
FAKE_GAME = textwrap.dedent('''\
    #!/usr/bin/env python3
    import json, os, sys, urllib.error, urllib.request
    from pathlib import Path
    args = sys.argv[1:]
    def value(option):
        return args[args.index(option) + 1] if option in args else None
    def status(url, token=None):
        request = urllib.request.Request(url)
        if token is not None:
            request.add_header("Authorization", "Bearer " + token)
        try:
            with urllib.request.urlopen(request, timeout=5) as answer:
                return answer.status
        except urllib.error.HTTPError as e:
            return e.code
    record = {"args": args}
    base = value("--services-url")
    if base:
        keys = json.loads((Path(value("--data-dir")) / "AnalyticsConfig.local.json").read_text())
        token = keys["_androidAnalyticsKeys"]["orbexApiKey"]
        record.update(url=base, probe=status(base + "/status"), config=status(base + "/api/v1.0/config", token),
                      without_token=status(base + "/api/v1.0/config"))
    scenario = Path(value("--scenario")).stem
    (Path(os.environ["RECORD_DIR"]) / (scenario + ".json")).write_text(json.dumps(record))
    sys.exit(int(os.environ.get("GAME_EXIT_CODE", "0")))
    ''')


def port_refuses(url):
    parsed = urlparse(url)
    with socket.socket() as probe:
        probe.settimeout(2)
        return probe.connect_ex((parsed.hostname, parsed.port)) != 0


@unittest.skipUnless(SERVER, "SERVICES_SERVER names the services-server program")
class RunnerServicesServer(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = Path(self._dir.name)
        self.records = self.root / "records"
        self.records.mkdir()
        self.game = self.executable("catgame", FAKE_GAME)
        for name, text in {"Online": "# against the services\nonline   # here\nwait 1\n",
                           "Offline": "wait 1\nexpect \"online\"\n"}.items():
            (self.root / f"{name}.scenario").write_text(text)

    def tearDown(self):
        self._dir.cleanup()

    def executable(self, name, text):
        path = self.root / name
        path.write_text(text)
        path.chmod(path.stat().st_mode | stat.S_IXUSR)
        return path

    def run_scenarios(self, names, server=SERVER, exit_code=0):
        env = dict(os.environ, RECORD_DIR=str(self.records), GAME_EXIT_CODE=str(exit_code))
        command = [sys.executable, str(RUNNER), str(self.game), "-j", "2", "--services-server", str(server)]
        command += [str(self.root / f"{n}.scenario") for n in names]
        return subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=120)

    def record(self, name):
        path = self.records / f"{name}.json"
        return json.loads(path.read_text()) if path.exists() else None

    def test_only_an_online_scenario_plays_against_a_server_of_its_own(self):
        result = self.run_scenarios(["Online", "Offline"])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("2 of 2 scenarios passed", result.stdout)
        online = self.record("Online")
        self.assertRegex(online["url"], r"^http://127\.0\.0\.1:[0-9]+$")
        self.assertEqual((online["probe"], online["config"], online["without_token"]), (200, 200, 401))
        self.assertTrue(port_refuses(online["url"]), "the server still answers after the run")
        self.assertNotIn("--services-url", self.record("Offline")["args"])

    def test_the_server_stops_when_the_game_fails(self):
        result = self.run_scenarios(["Online"], exit_code=1)
        self.assertEqual(result.returncode, 1)
        self.assertIn("FAIL", result.stdout)
        self.assertTrue(port_refuses(self.record("Online")["url"]), "the server still answers after the run")

    def test_a_server_that_cannot_listen_fails_the_scenario_before_the_game(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            # The last --port given is the one the server takes.
            wrapper = self.executable("taken-port-server", f'#!/bin/sh\nexec "{SERVER}" "$@" --port {port}\n')
            result = self.run_scenarios(["Online", "Offline"], server=wrapper)
        self.assertEqual(result.returncode, 1)
        failed = [line for line in result.stdout.splitlines() if line.startswith("FAIL")]
        self.assertEqual(len(failed), 1, result.stdout)
        self.assertIn("Online.scenario", failed[0])
        self.assertIn(f"services server ended with exit code 1: ", failed[0])
        self.assertIn(f"cannot listen on 127.0.0.1:{port}", failed[0])
        self.assertIsNone(self.record("Online"))
        self.assertIsNotNone(self.record("Offline"))

    def test_a_missing_server_program_is_named_before_any_scenario_runs(self):
        result = self.run_scenarios(["Online"], server=self.root / "nothing")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no services-server program at", result.stderr)
        self.assertIsNone(self.record("Online"))


if __name__ == "__main__":
    unittest.main()
