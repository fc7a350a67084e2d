"""Checks the JSON Schema of a class description with a real validator.

    check_schema.py SCHEMA [--valid PATH...] [--invalid FILE...]

The schema must be a sound draft 2020-12 schema with a description for every
key; every JSON file under each --valid path must validate, and every
--invalid file must not.
"""
import argparse
import json
import pathlib
import sys

import jsonschema


def keys_without_description(schema, path="#"):
    """The paths of the keys (properties) that have no description; the
    conditions that combine schemas declare no keys of their own."""
    missing = []
    if isinstance(schema, dict):
        for key, value in schema.get("properties", {}).items():
            if "description" not in value:
                missing.append(f"{path}/properties/{key}")
        for key, value in schema.items():
            if key not in ("anyOf", "allOf", "oneOf", "not"):
                missing += keys_without_description(value, f"{path}/{key}")
    elif isinstance(schema, list):
        for index, value in enumerate(schema):
            missing += keys_without_description(value, f"{path}/{index}")
    return missing


def json_files(paths):
    for path in map(pathlib.Path, paths):
        yield from sorted(path.rglob("*.json")) if path.is_dir() else [path]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("schema")
    parser.add_argument("--valid", nargs="*", default=[])
    parser.add_argument("--invalid", nargs="*", default=[])
    arguments = parser.parse_args()

    schema = json.loads(pathlib.Path(arguments.schema).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = [f"{key}: no description" for key in keys_without_description(schema)]

    valid = list(json_files(arguments.valid))
    for file in valid:
        errors = list(validator.iter_errors(json.loads(file.read_bytes())))
        failures += [f"{file}: refused: {error.json_path}: {error.message}" for error in errors[:3]]
    for file in map(pathlib.Path, arguments.invalid):
        if validator.is_valid(json.loads(file.read_bytes())):
            failures.append(f"{file}: accepted, but quorvex refuses it")

    if arguments.valid and not valid:
        failures.append("no description to validate")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(valid)} descriptions valid, {len(arguments.invalid)} refused as they should be"
          if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
