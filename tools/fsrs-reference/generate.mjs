// Writes the expected memory states of 1,000 seeded random review histories, as ts-fsrs computes
// them, to tests/memory/data/ts-fsrs-histories.json for the memory model's differential test.
//
//   npm ci && npm run generate
//
// ts-fsrs is configured as the app's model behaves: no fuzz, the short-term (same-day) formula
// on, and no learning or relearning steps, so every review is scheduled in whole days. Review
// times are given in UTC and ts-fsrs counts elapsed days between the UTC calendar dates of two
// reviews; the C++ test reads the date part of each time as the review's local calendar date.
// The histories mix same-day reviews, early and on-time reviews, late and long-overdue ones,
// and three grade profiles (ordinary, mostly Easy to reach very long intervals, mostly failed).
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createEmptyCard, fsrs, FSRSVersion } from 'ts-fsrs';

const HISTORIES = 1000;
// Gaps of up to 150 years, and no review after the year 2999.
const MAX_GAP = 150 * 365;
const LAST_DAY = Date.UTC(2999, 11, 31) / 864e5;
const here = dirname(fileURLToPath(import.meta.url));
const target = resolve(here, '../../tests/memory/data/ts-fsrs-histories.json');

// mulberry32: a small seeded generator, so the file is the same on every run.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const PROFILES = {
  ordinary: [0.15, 0.15, 0.55, 0.15],
  easy: [0.03, 0.02, 0.25, 0.7],
  failing: [0.45, 0.25, 0.25, 0.05],
};

function pickGrade(rand, weights) {
  let x = rand();
  for (let g = 0; g < 4; g++) {
    if (x < weights[g]) return g + 1;
    x -= weights[g];
  }
  return 4;
}

function between(rand, lo, hi) {
  return lo + Math.floor(rand() * (hi - lo + 1));
}

// Days from one review to the next, from the interval the last review set.
function gap(rand, scheduled) {
  const kind = rand();
  if (kind < 0.15) return 0;  // again on the same day
  if (kind < 0.25) return between(rand, 1, Math.max(1, Math.floor(scheduled / 2)));  // early
  if (kind < 0.75) {  // about on time
    const spread = Math.max(1, Math.round(scheduled * 0.2));
    return Math.max(1, scheduled + between(rand, -spread, spread));
  }
  if (kind < 0.9) return Math.round(scheduled * (1.5 + 2.5 * rand()));  // late
  return Math.round(scheduled * (5 + 25 * rand())) + between(rand, 30, 1500);  // long overdue
}

function history(index) {
  const rand = generator(0x5eed0000 + index);
  const retention = between(rand, 80, 97) / 100;
  const p = rand();
  const profile = p < 0.7 ? 'ordinary' : p < 0.85 ? 'easy' : 'failing';
  const scheduler = fsrs({
    request_retention: retention,
    enable_fuzz: false,
    enable_short_term: true,
    learning_steps: [],
    relearning_steps: [],
  });
  let day = Date.UTC(2020, 0, 1) / 864e5 + between(rand, 0, 3650);
  let card = createEmptyCard(new Date(day * 864e5));
  const reviews = [];
  const count = between(rand, 1, 30);
  let minute = 0;
  for (let i = 0; i < count; i++) {
    const days = i > 0 ? Math.min(gap(rand, card.scheduled_days), MAX_GAP) : 0;
    if (day + days > LAST_DAY) break;
    day += days;
    // Any time of the day, the first minutes after midnight and the last before it included;
    // later on the same day for a same-day review.
    const choice = [5, 6 * 60, 12 * 60, 23 * 60 + 55][between(rand, 0, 3)];
    minute = i > 0 && days === 0 ? between(rand, minute, 23 * 60 + 59) : choice;
    const at = new Date(day * 864e5 + minute * 6e4);
    const preview = scheduler.repeat(card, at);
    const grade = pickGrade(rand, PROFILES[profile]);
    const outcomes = [1, 2, 3, 4].map((g) => {
      const c = preview[g].card;
      return [c.stability, c.difficulty, c.scheduled_days];
    });
    card = preview[grade].card;
    reviews.push({ at: at.toISOString().slice(0, 16), grade, outcomes, reps: card.reps, lapses: card.lapses });
  }
  return { retention, profile, reviews };
}

const histories = Array.from({ length: HISTORIES }, (_, i) => history(i));
mkdirSync(dirname(target), { recursive: true });
const head = {
  reference: FSRSVersion,
  options: { enable_fuzz: false, enable_short_term: true, learning_steps: [], relearning_steps: [] },
};
const lines = histories.map((h) => JSON.stringify(h));
writeFileSync(target, `{"head":${JSON.stringify(head)},\n"histories":[\n${lines.join(',\n')}\n]}\n`);
console.log(`${histories.length} histories, ${histories.reduce((n, h) => n + h.reviews.length, 0)} reviews -> ${target}`);
