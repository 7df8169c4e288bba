"""Tests of tools/content/regenerate: composing bases with fragments, and naming the first difference."""
import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("regenerate", os.path.join(HERE, "regenerate"))
spec = importlib.util.spec_from_loader("regenerate", loader)
regenerate = importlib.util.module_from_spec(spec)
loader.exec_module(regenerate)
kit = regenerate.kit


def fragments(**values):
    return {ident.replace("__", "/"): (value, "street/make_x.py") for ident, value in values.items()}


class ComposeTest(unittest.TestCase):
    def test_fragments_take_their_placeholders_places(self):
        base = {"name": "PF_Street", "children": [{"name": "Props", "children": [{"name": "Bench"}, "$Props/Mailbox", {"name": "Lamp"}]}],
                "fields": {"_a": 1, "$Fields": None, "_z": 2}}
        composed = regenerate.compose(base, fragments(Props__Mailbox={"name": "Mailbox"}, Fields={"_b": 3, "_c": 4}), "f")
        self.assertEqual([c["name"] for c in composed["children"][0]["children"]], ["Bench", "Mailbox", "Lamp"])
        self.assertEqual(list(composed["fields"].items()), [("_a", 1), ("_b", 3), ("_c", 4), ("_z", 2)])

    def test_a_mismatch_between_base_and_fragments_is_an_error(self):
        cases = [
            ("no fragment for a placeholder", ["$Props/Mailbox"], {}, "no generator places $Props/Mailbox"),
            ("a fragment without a place", [], fragments(Props__Mailbox={}), "no place for $Props/Mailbox (placed by street/make_x.py)"),
            ("a placeholder twice", ["$A", "$A"], fragments(A=1), "$A appears twice"),
            ("fields from a list item", {"$A": None}, fragments(A=[1]), "its fragment must be an object"),
        ]
        for name, base, given, message in cases:
            with self.subTest(name):
                with self.assertRaises(regenerate.ContentError) as raised:
                    regenerate.compose(base, given, "content/x.json")
                self.assertIn(message, str(raised.exception))


class RecorderTest(unittest.TestCase):
    def test_one_file_has_one_generator_and_one_placeholder_one_fragment(self):
        recorder = kit.Recorder(HERE)
        recorder.generator = "a.py"
        recorder.emit("content/x.json", b"{}")
        recorder.place("content/y.json", "Props/Mailbox", {})
        recorder.generator = "b.py"
        with self.assertRaisesRegex(ValueError, "written by both a.py and b.py"):
            recorder.emit("content/x.json", b"{}")
        with self.assertRaisesRegex(ValueError, r"\$Props/Mailbox is placed by both a.py and b.py"):
            recorder.place("content/y.json", "Props/Mailbox", {})


    def test_a_generator_reads_only_hand_kept_sources(self):
        recorder = kit.Recorder(HERE, {"content/configs/Hand.json"})
        recorder.generator = "a.py"
        kit.record(recorder)
        try:
            with self.assertRaisesRegex(ValueError, "a.py reads content/templates/Made.json, which is not a hand-kept source"):
                kit.source("content/templates/Made.json")
        finally:
            kit.record(None)


class OrderTest(unittest.TestCase):
    def test_the_shipped_generators_write_the_same_in_either_order(self):
        _, forward = regenerate.generate(regenerate.ROOT)
        _, backward = regenerate.generate(regenerate.ROOT, reverse=True)
        self.assertEqual(sorted(forward), sorted(backward))
        self.assertEqual([p for p in sorted(forward) if forward[p] != backward[p]], [])


class DifferenceTest(unittest.TestCase):
    def test_the_first_differing_field_is_named(self):
        cases = [
            ("a value", {"a": {"b": 1}}, {"a": {"b": 2}}, ("a.b", 1, 2)),
            ("a named child", {"children": [{"name": "Props", "x": 1}]}, {"children": [{"name": "Props", "x": 2}]},
             ("children[Props].x", 1, 2)),
            ("a missing field", {"a": 1, "b": 2}, {"a": 1}, ("b", 2, "(none)")),
            ("an extra field", {"a": 1}, {"a": 1, "b": 2}, ("b", "(none)", 2)),
            ("the fields' order", {"a": 1, "b": 2}, {"b": 2, "a": 1}, ("", "keys a, b", "keys b, a")),
            ("a shorter list", [1, 2], [1], ("", "2 items", "1 items")),
            ("an integer for a float", {"a": 1.0}, {"a": 1}, ("a", 1.0, 1)),
        ]
        for name, expected, actual, difference in cases:
            with self.subTest(name):
                found = regenerate.first_difference(expected, actual)
                self.assertEqual((found[0].lstrip("."),) + tuple(found[1:]), difference)
        self.assertIsNone(regenerate.first_difference({"a": [1, {"b": 2}]}, {"a": [1, {"b": 2}]}))

    def test_a_formatting_difference_names_its_line(self):
        message = regenerate.describe("content/x.json", b'{\n "a": 1\n}\n', b'{\n  "a": 1\n}\n')
        self.assertEqual(message, "content/x.json differs from what its generator writes at byte 3 (line 2)")


class CheckTest(unittest.TestCase):
    def test_the_committed_tree_must_match_the_manifest_and_the_generators(self):
        root = regenerate.ROOT
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "content", "templates"))
            for name, text in (("Hand.json", "{}"), ("Made.json", '{"a": 1}\n')):
                with open(os.path.join(folder, "content", "templates", name), "w") as f:
                    f.write(text)
            manifest = {"content/templates/Hand.json": ["hand"], "content/templates/Made.json": ["x.py"]}
            cases = [
                ("the same", manifest, {"content/templates/Made.json": b'{"a": 1}\n'}, None),
                ("a field edited by hand", manifest, {"content/templates/Made.json": b'{"a": 2}\n'},
                 "content/templates/Made.json differs at a: the generator writes 2, the file has 1"),
                ("a file in no line", {"content/templates/Made.json": ["x.py"]}, {"content/templates/Made.json": b'{"a": 1}\n'},
                 "content/templates/Hand.json is in no line of tools/content/manifest"),
                ("a listed file missing", dict(manifest, **{"content/templates/Gone.json": ["hand"]}),
                 {"content/templates/Made.json": b'{"a": 1}\n'}, "content/templates/Gone.json is in the manifest but not under content/"),
            ]
            try:
                regenerate.ROOT = folder
                for name, listed, files, message in cases:
                    with self.subTest(name):
                        found = regenerate.check(listed, files)
                        if message is None:
                            self.assertIsNone(found)
                        else:
                            self.assertTrue(found.startswith(message), found)
            finally:
                regenerate.ROOT = root


class PictureTest(unittest.TestCase):
    def test_pictures_compare_by_their_pixels_not_their_compression(self):
        rows = b"\x00" + bytes([255, 0, 0, 255] * 4)
        fast, small = kit.png_bytes(4, 1, rows, level=0), kit.png_bytes(4, 1, rows, level=9)
        self.assertNotEqual(fast, small)
        other = kit.png_bytes(4, 1, b"\x00" + bytes([0, 0, 255, 255] * 4))
        self.assertTrue(regenerate.same("content/pictures/a.png", fast, small))
        self.assertFalse(regenerate.same("content/pictures/a.png", fast, other))
        self.assertFalse(regenerate.same("content/pictures/a.png", fast, b"not a picture"))
        self.assertFalse(regenerate.same("content/configs/a.json", b"{}", b"{ }"))


class StyleTest(unittest.TestCase):
    def test_each_style_writes_the_committed_layout(self):
        data = {"Items": [{"a": 1}, {"b": [2]}]}
        cases = [
            ("indent=1", '{\n "Items": [\n  {\n   "a": 1\n  },\n  {\n   "b": [\n    2\n   ]\n  }\n ]\n}\n'),
            ("indent=2,no-newline", '{\n  "Items": [\n    {\n      "a": 1\n    },\n    {\n      "b": [\n        2\n      ]\n    }\n  ]\n}'),
            ("line", '{"Items": [{"a": 1}, {"b": [2]}]}'),
            ("items", '{\n  "Items": [\n    {"a": 1},\n    {"b": [2]}\n  ]\n}\n'),
        ]
        for style, text in cases:
            with self.subTest(style):
                self.assertEqual(regenerate.styled(data, style), text)
        with self.assertRaises(regenerate.ContentError):
            regenerate.styled(data, "indent=x")


if __name__ == "__main__":
    unittest.main()
