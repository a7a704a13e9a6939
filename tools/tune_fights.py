#!/usr/bin/env python3
"""Sets fights to fall at chosen hours of a balance run.

    python3 tools/tune_fights.py RUN_DIR ASSETS_DIR FIGHT:HOUR...

For each FIGHT:HOUR, takes the fleet the run had docked at HOUR (levels from RUN_DIR/run.csv,
the kind in each dock from the run's last save), asks brontavo_pace by how many levels every
enemy of the fight could rise (or must drop) for that fleet still to win, and moves every enemy
level of ASSETS_DIR/Fights/Fight_FIGHT.json by that much: the fight then falls to the fleet of
that hour and not much before. The fleet grows about a level every five hours late in the game,
so a level off is hours off; run the strategy again afterwards and repeat where a fight moved.

A dock that was still empty at HOUR but filled later reads as filled by the kind it ended with,
and the kinds are those of the run's end: tune from a run whose docks were filled as they will
be with the new content. The fight engine is not monotone in levels (a line-up can lose what a
weaker one wins), so check the campaign's rules afterwards (`Campaign.*` in the unit tests).
"""
import json
import os
import re
import subprocess
import sys

PACE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'build', 'release', 'tools', 'pace',
                    'brontavo_pace')


def fail(message):
    print('tune_fights: ' + message, file=sys.stderr)
    sys.exit(1)


def docked_kinds(run_dir):
    path = os.path.join(run_dir, 'save', 'SaveFile.json')
    try:
        ships = json.load(open(path))['shipUserController']['value']
    except (OSError, ValueError, KeyError) as e:
        fail('%s: no owned ships to read (%s)' % (path, e))
    kinds = {s['port']: s['ship'] for s in ships if s.get('port')}
    return [kinds[p] for p in sorted(kinds)]


def levels_by_minute(run_dir):
    path = os.path.join(run_dir, 'run.csv')
    try:
        lines = open(path).read().splitlines()
    except OSError as e:
        fail('%s: %s' % (path, e))
    header = lines[0].split(',')
    if 'minute' not in header or 'levels' not in header:
        fail('%s: no minute and levels columns' % path)
    minute, levels = header.index('minute'), header.index('levels')
    return {int(f[minute]): f[levels].split() for f in (line.split(',') for line in lines[1:])}


def margin(fleet, assets, fight):
    out = subprocess.run([PACE, '--fleet', fleet, assets], capture_output=True, text=True)
    if out.returncode != 0:
        fail('brontavo_pace: ' + out.stderr.strip())
    for line in out.stdout.splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == str(fight):
            return int(words[2])
    fail('brontavo_pace printed nothing for fight %d' % fight)


def main():
    if len(sys.argv) < 4:
        fail('usage: tune_fights.py RUN_DIR ASSETS_DIR FIGHT:HOUR...')
    run_dir, assets = sys.argv[1], sys.argv[2]
    if not os.access(PACE, os.X_OK):
        fail(PACE + ' not built (cmake --build build/release --target brontavo_pace)')
    kinds = docked_kinds(run_dir)
    rows = levels_by_minute(run_dir)
    targets = []
    for arg in sys.argv[3:]:  # all checked before any file changes
        try:
            fight, hour = int(arg.split(':')[0]), float(arg.split(':')[1])
        except (IndexError, ValueError):
            fail('"%s" is not FIGHT:HOUR' % arg)
        if int(round(hour * 60)) not in rows:
            fail('the run has no minute at hour %g' % hour)
        if not os.path.isfile(os.path.join(assets, 'Fights', 'Fight_%d.json' % fight)):
            fail('%s has no Fight_%d.json' % (os.path.join(assets, 'Fights'), fight))
        targets.append((fight, hour))
    for fight, hour in targets:
        levels = rows[int(round(hour * 60))]
        fleet = ','.join('%d:%s' % (kind, level) for kind, level in zip(kinds, levels))
        move = margin(fleet, assets, fight)
        path = os.path.join(assets, 'Fights', 'Fight_%d.json' % fight)
        text = open(path).read()
        # Only the numbers change, so the file keeps its layout and comments.
        text = re.sub(r'("level":\s*)(\d+)', lambda m: m.group(1) + str(max(1, int(m.group(2)) + move)), text)
        open(path, 'w').write(text)
        print('fight %d at hour %g: fleet %s, levels moved by %+d' % (fight, hour, fleet, move))


if __name__ == '__main__':
    main()
