#include "names/word_filter.h"

#include <algorithm>
#include <deque>

namespace vel::names {

// Swearing, slurs and words of abuse, and the short forms that spell them. A word here also
// refuses every name that holds it, so the list keeps to forms an innocent name rarely needs.
const std::string_view kForbiddenWords =
    "fuck fuk fuq phuk shit shat cunt kunt twat twot wank bitch whor slut skank cock dick prick "
    "pussy penis vagin dildo anus anal arse asshole bollock bugger bastard turd crap piss jizz "
    "semen spunk porn rape rapist incest pedo molest nazi hitler nigg nigr kike spic chink gook "
    "wetback beaner paki gyp fag dyke tranny retard spastic spaz coon wog negro homo boob tits "
    "slag shag tosser chode queer butthole buttock";

// Heroes and villains of well-known books, films and games, famous people, and family names
// such stories made their own.
const std::string_view kReservedNames =
    "frodo bilbo samwise gandalf aragorn legolas gimli thorin balin dwalin fili kili bombur bofur "
    "bifur dori nori ori oin gloin durin dain thrain thror elrond galadriel arwen celeborn sauron "
    "saruman boromir faramir eowyn eomer theoden meriadoc peregrin pippin baggins gamgee "
    "brandybuck took proudfoot underhill gollum smeagol beorn radagast glorfindel thranduil "
    "feanor luthien turin hurin earendil elendil isildur elessar arathorn drogo everard madoc "
    "drizzt bruenor wulfgar elminster mordenkainen raistlin tanis tasslehoff caramon sturm "
    "laurana kitiara goldmoon riverwind fizban jarlaxle entreri vecna tiamat strahd lolth "
    "gruumsh moradin corellon ironfist battlehammer fireforge frostbeard brawnanvil tealeaf "
    "goodbarrel greenbottle tosscobble underbough brushgather hilltopple thorngage moonwhisper "
    "conan elric geralt ciri yennefer arya sansa tyrion eddard cersei daenerys merlin arthur "
    "lancelot gawain galahad percival guinevere morgana tristan isolde iseult beowulf siegfried "
    "brunhilde roland charlemagne corwin godric gryffindor hermione dumbledore voldemort severus "
    "albus thrall garrosh orgrim durotan blackhand doomhammer azog bolg gorbag shagrat ugluk "
    "grishnakh aerith cloud sephiroth zelda link ganon mario luigi kratos "
    "elvis napoleon einstein stalin jesus buddha allah rabbi imam pope caesar cleopatra "
    "shakespeare ravenwood oakley "
    "blackmore redford eastwood westwood kingsley ockham";

WordFilter::WordFilter(std::string_view words) {
  next_.push_back({});
  hit_.push_back(0);
  // The trie of the words; 0 in next_ means no child yet (the root is never a child).
  std::size_t start = 0;
  while (start < words.size()) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    std::uint16_t node = kStart;
    for (std::size_t i = start; i < end; ++i) {
      const std::size_t letter = static_cast<std::size_t>(words[i] - 'a');
      if (next_[node][letter] == 0) {
        next_[node][letter] = static_cast<std::uint16_t>(next_.size());
        next_.push_back({});
        hit_.push_back(0);
      }
      node = next_[node][letter];
    }
    if (end > start) hit_[node] = 1;
    start = end + 1;
  }
  // Breadth first, each missing step becomes the step of the longest suffix that is in the trie,
  // and a node whose suffix ends a word ends one too.
  std::vector<std::uint16_t> suffix(next_.size(), kStart);
  std::deque<std::uint16_t> queue;
  for (std::uint16_t& child : next_[kStart]) {
    if (child != 0) queue.push_back(child);
  }
  while (!queue.empty()) {
    const std::uint16_t node = queue.front();
    queue.pop_front();
    hit_[node] |= hit_[suffix[node]];
    for (std::size_t letter = 0; letter < 26; ++letter) {
      std::uint16_t& child = next_[node][letter];
      const std::uint16_t fallback = next_[suffix[node]][letter];
      if (child == 0) {
        child = fallback;
      } else {
        suffix[child] = fallback;
        queue.push_back(child);
      }
    }
  }
}

bool WordFilter::Clean(std::string_view text) const {
  std::uint16_t state = kStart;
  for (const char c : text) {
    const char small = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (small < 'a' || small > 'z') {
      state = kStart;
      continue;
    }
    state = Step(state, small);
    if (Hit(state)) return false;
  }
  return true;
}

const WordFilter& ForbiddenWords() {
  static const WordFilter filter(kForbiddenWords);
  return filter;
}

std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = kHashStart;
  for (const char c : name) {
    hash = HashStep(hash, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return hash;
}

std::span<const std::uint64_t> ReservedHashes() {
  static const std::vector<std::uint64_t> hashes = [] {
    std::vector<std::uint64_t> list;
    std::size_t start = 0;
    while (start < kReservedNames.size()) {
      const std::size_t end = std::min(kReservedNames.find(' ', start), kReservedNames.size());
      if (end > start) list.push_back(NameHash(kReservedNames.substr(start, end - start)));
      start = end + 1;
    }
    std::sort(list.begin(), list.end());
    return list;
  }();
  return hashes;
}

}  // namespace vel::names
