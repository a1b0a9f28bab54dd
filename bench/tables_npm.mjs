// The same tables as bench/tables_bench.cpp and bench/run give velgen, rolled with the table
// randomizer of npm that referees' tools build on (rpg-table-randomizer), for the figures beside
// velgen's. It has no item generator: the item is a call of a potions table of its own, through
// a token registered as its documentation describes.
// Usage: node bench/tables_npm.mjs NODE_MODULES_FOLDER
// Prints one JSON object: results per second of each table and the milliseconds to load a table
// of 10,000 rows.
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const modules = process.argv[2];
const source = (file) =>
  pathToFileURL(path.join(modules, 'rpg-table-randomizer', 'src', file)).href;
const { default: TableRoller } = await import(source('TableRoller.js'));
const { default: RandomTable } = await import(source('RandomTable.js'));

const roller = new TableRoller({});
const tables = {};
roller.setTableKeyLookup((key) => tables[key] || null);

const flat = [];
for (let i = 1; i <= 100; ++i) flat.push(`Result number ${i}`);
tables.flat = new RandomTable({ key: 'flat', title: 'Flat', tables: { default: flat } });

const potions = ['Potion of Healing', 'Potion of Flying', 'Potion of Heroism', 'Potion of Speed'];
tables.potions = new RandomTable({ key: 'potions', title: 'Potions', tables: { default: potions } });
roller.registerTokenType('item', () => roller.getTableResultSetByKey('potions').niceString());
tables.top = new RandomTable({
  key: 'top',
  title: 'Top',
  tables: {
    default: [
      '{{roll:2d6}} guards watch {{table:this:middle}}',
      'a cart with {{roll:1d4+1}} barrels and {{table:this:middle}}',
      'nobody, only {{table:this:middle}}',
    ],
    middle: [
      { label: '{{table:this:bottom}} and {{item:potions}}', weight: 1 },
      { label: '{{table:this:bottom}} beside {{roll:1d6}} crates', weight: 1 },
      { label: '{{table:this:bottom}}', weight: 2 },
    ],
    bottom: ['{{roll:1d20}} gold', 'a {{oneof:rusty|shiny|broken}} key', 'an old map'],
  },
});

// Results per second of one table over about a second, after a warm-up.
function rate(key) {
  const table = tables[key];
  let sink = 0;
  for (let i = 0; i < 20000; ++i) sink += roller.getResultSetForTable(table).niceString().length;
  let count = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0;
  while (elapsed < 1e9) {
    for (let i = 0; i < 10000; ++i) sink += roller.getResultSetForTable(table).niceString().length;
    count += 10000;
    elapsed = Number(process.hrtime.bigint() - start);
  }
  if (sink === 0) throw new Error('no results');
  return count / (elapsed / 1e9);
}

// The median time of loading a 10,000-row table, every tenth row with dice and a call.
function load() {
  const rows = [];
  for (let i = 1; i <= 10000; ++i)
    rows.push(i % 10 === 0 ? '{{roll:1d6}} coins and {{table:this:small}}' : `a plain result, row ${i}`);
  const times = [];
  for (let round = 0; round < 15; ++round) {
    const start = process.hrtime.bigint();
    const table = new RandomTable({
      key: 'big',
      title: 'Big',
      tables: { default: rows, small: ['small', { label: 'smaller', weight: 2 }] },
    });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (!table) throw new Error('no table');
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

console.log(JSON.stringify({ flat: rate('flat'), three: rate('top'), load_ms: load() }));
