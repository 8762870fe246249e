#!/usr/bin/env python3
"""Checks the register database and writes its C++.

usage: generate.py DATA_FOLDER OUTPUT_FOLDER
"""
import sys
from pathlib import Path

import database
import emit


def main(data, output):
    try:
        models = database.load(Path(data))
    except database.Refusal as refusal:
        return str(refusal)
    Path(output).mkdir(parents=True, exist_ok=True)
    for name, text in emit.files(models):
        path = Path(output) / name
        # A file that is left alone is not compiled again.
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    return None


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 3 else __doc__)
