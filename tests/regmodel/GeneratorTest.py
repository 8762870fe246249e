"""The generator refuses faulty data, says where, and writes nothing."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools/regmodel/generate.py"

MODEL = """
about = "A model."
facility = "Model"
byName = true
fieldIdType = "Id"
fieldIds = { low = 0, high = 1 }
"""

FAMILY = """
about = "A family."

[[register]]
width = 1
routes = [{ block = 7 }]
sdk = [1, 2, 3, 4, "none"]
fields.low = { offset = 24, bits = 8 }
layout = [{ chips = [2, 3], variant = 0 }, { chips = [3], variant = 1 }]
rows = [{ name = "First", base = 0 }, { name = "Second", base = { 2 = 16, 3-4 = 32 } }]
"""

# A text to replace, what replaces it, and the refusal.
FAULTS = [
    ("offset = 24", "offset = 25", "First: chip type 2: field low: bit 32 is outside an entry of 32 bits"),
    ("fields.low", "fields.middle", "First: chip type 2: unknown field middle"),
    ("width = 1", "width = 1\nwidht = 2", "First: unknown key widht"),
    ("variant = 1", "varaint = 1", "First: unknown key varaint"),
    ('"Second", base', '"Second", bass', "Second: unknown key bass"),
    ("block = 7", "block = 7, acc = 1", "First: chip type 2: unknown key acc"),
    ("bits = 8", "bits = 8, mask = 255", "First: chip type 2: field low: unknown key mask"),
    ("[[register]]", "[[registers]]", "unknown key registers"),
    ("variant = 1", "variant = 0", "First: chip type 3: two layouts for variant 0"),
    ("variant = 0", 'variant = "any"', "First: chip type 3: two layouts for variant 1"),
    ("3-4 = 32", "4 = 32", "Second: chip type 3: base has 0 values"),
    ("3-4 = 32", "2-4 = 32", "Second: chip type 2: base has 2 values"),
    (", base = 0", "", "First: chip type 2: base is missing"),
    ("block = 7", "block = 256", "First: chip type 2: block must be from 0 to 255, not 256"),
    ("[3]", "[41]", "First: chips must be from 0 to 31, not 41"),
    (', "none"', "", "First: chip type 2: sdk needs 5 numbers"),
    ("width = 1", "width = 1\ninstances = 3", "First: chip type 2: instances means nothing"),
    ("Second", "First", "First: two classes have this name"),
    ("width = 1", "width = ", "Invalid value (at line 5"),
]


def generate(model, family):
    """The exit status, the complaint and the names of the files written."""
    with tempfile.TemporaryDirectory() as folder:
        data, output = Path(folder, "data"), Path(folder, "output")
        (data / "Model").mkdir(parents=True)
        (data / "Model.toml").write_text(model)
        (data / "Model/Family.toml").write_text(family)
        run = subprocess.run([sys.executable, "-B", GENERATOR, data, output], capture_output=True, text=True)
        return run.returncode, run.stderr, sorted(path.name for path in output.glob("*"))


class GeneratorTest(unittest.TestCase):
    def test_takes_sound_data(self):
        self.assertEqual(generate(MODEL, FAMILY), (0, "", ["Family.cpp", "Family.h", "Model.h", "ModelFields.h"]))

    def test_refuses_a_faulty_family(self):
        for old, new, refusal in FAULTS:
            with self.subTest(refusal):
                status, complaint, written = generate(MODEL, FAMILY.replace(old, new))
                self.assertTrue(complaint.startswith(f"Model/Family.toml: {refusal}"), complaint)
                self.assertEqual((status, written), (1, []))

    def test_refuses_two_fields_with_one_id(self):
        outcome = generate(MODEL.replace("high = 1", "high = 0"), FAMILY)
        self.assertEqual(outcome, (1, "Model.toml: high: low has the same id\n", []))


if __name__ == "__main__":
    unittest.main()
