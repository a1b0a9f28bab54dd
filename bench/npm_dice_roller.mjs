// The npm dice roller referees use (@dice-roller/rpg-dice-roller), on the expressions velgen's
// goals name: results per second, each notation read and rolled as the package rolls it.
// Usage: node bench/npm_dice_roller.mjs MODULE_FOLDER COUNT NOTATION...
// Prints one line per notation: the notation, the results per second, or why it was not read.
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [folder, countText, ...notations] = process.argv.slice(2);
const require = createRequire(path.resolve(folder, "package.json"));
const { DiceRoll } = await import(pathToFileURL(require.resolve("@dice-roller/rpg-dice-roller")));
const count = Number(countText);

for (const notation of notations) {
  try {
    let sum = 0;
    new DiceRoll(notation);  // warms up the parser once
    const start = process.hrtime.bigint();
    for (let i = 0; i < count; ++i) sum += new DiceRoll(notation).total;
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    console.log(`${notation}\t${Math.round(count / seconds)}\t${sum}`);
  } catch (error) {
    console.log(`${notation}\tnot read: ${String(error.message || error).split("\n")[0]}`);
  }
}
