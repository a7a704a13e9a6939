#!/usr/bin/env python3
"""A session player's balance run, session by session.

    python3 tools/balance_sessions.py REPORT_DIR [DAYS]

Reads REPORT_DIR/ledger.csv (its `open` column tells the minutes the game ran) and
milestones.csv of a `brontavo --simulate ... --strategy casual|engaged|idle` run and prints, for
the run's first DAYS days (30 unless given):

- the sessions, and the share of them in which something was bought (a dock, a building or an
  upgrade: credits spent);
- the longest run of sessions in a row that brought nothing new of a dock, a fight won or a ship
  kind, and where it was;
- the first session's longest wait for something new (any milestone), from its start to its end;
- the day each dock from 8 on was bought and fight 30 was won (`fight 31` in milestones.csv).

A minute that ends a session by half (the game closed in it) counts with the next session's
first: the report writes a row a minute.
"""
import csv
import os
import sys


def fail(message):
    print('balance_sessions: ' + message, file=sys.stderr)
    sys.exit(1)


def read(path):
    try:
        with open(path) as f:
            return list(csv.DictReader(f))
    except OSError as e:
        fail('%s: %s' % (path, e))


def sessions_of(ledger, last_minute):
    """[(first minute, last minute, spent)] of every stretch the game ran."""
    spends = ('dock', 'building', 'upgrade')
    sessions, current = [], None
    for row in ledger:
        minute = int(row['minute'])
        if minute > last_minute:
            break
        if row['open'] == '1':
            spent = sum(float(row[k]) for k in spends) > 0
            if current is None:
                current = [minute, minute, spent]
            else:
                current[1] = minute
                current[2] = current[2] or spent
        elif current is not None:
            sessions.append(tuple(current))
            current = None
    if current is not None:
        sessions.append(tuple(current))
    return sessions


def session_of(sessions, minute):
    """The index of the session a milestone of that minute came in: the last begun by then."""
    found = 0
    for i, (first, _, _) in enumerate(sessions):
        if first - 1 <= minute:
            found = i
    return found


def major(name):
    return name.startswith('dock ') or name.startswith('fight ') or name.startswith('ship ')


def main():
    if len(sys.argv) not in (2, 3):
        fail('usage: balance_sessions.py REPORT_DIR [DAYS]')
    report = sys.argv[1]
    days = float(sys.argv[2]) if len(sys.argv) == 3 else 30
    ledger = read(os.path.join(report, 'ledger.csv'))
    if not ledger or 'open' not in ledger[0]:
        fail('%s/ledger.csv: no open column' % report)
    milestones = read(os.path.join(report, 'milestones.csv'))
    last_minute = days * 24 * 60
    sessions = sessions_of(ledger, last_minute)
    if not sessions:
        fail('%s: no session in the first %g days' % (report, days))
    new = [0] * len(sessions)
    for m in milestones:
        minute = float(m['minute'])
        if minute <= last_minute and major(m['milestone']):
            new[session_of(sessions, minute)] += 1
    bought = sum(1 for s in sessions if s[2])
    print('sessions: %d in %g days; something bought in %d (%.0f %%)' %
          (len(sessions), days, bought, 100.0 * bought / len(sessions)))
    longest, at, run = 0, 0, 0
    for i, n in enumerate(new):
        run = 0 if n else run + 1
        if run > longest:
            longest, at = run, i - run + 1
    if longest:
        first = sessions[at][0] / 1440
        print('longest run of sessions with no new dock, fight won or ship kind: %d (sessions %d to %d, from day %.2f)' %
              (longest, at + 1, at + longest, first))
    else:
        print('every session brought a new dock, fight won or ship kind')
    first, last, _ = sessions[0]
    times = sorted(float(m['minute']) for m in milestones if float(m['minute']) <= last + 1)
    marks = [first - 1] + times + [last]
    wait = max(b - a for a, b in zip(marks, marks[1:]))
    print('first session: %d minutes, %d milestones, the longest wait for something new %.1f minutes' %
          (last - first + 1, len(times), wait))
    reached = {m['milestone']: float(m['hours']) for m in milestones}
    for name in ['building Fight'] + ['dock %d' % d for d in range(8, 13)] + ['fight 31']:
        label = 'fight 30 won' if name == 'fight 31' else name
        if name in reached:
            print('%s: day %.2f (hour %.2f)' % (label, reached[name] / 24, reached[name]))
        else:
            print('%s: not reached' % label)


if __name__ == '__main__':
    main()
