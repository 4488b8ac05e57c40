/*
 * Builds the encyclopedia's entry table once and hands it out through allEntries, which keeps it
 * in a function-local static. makeEntries lists all rows in one braced initializer. Some rows are
 * written out in full; the rest call small builders in the anonymous namespace. Each builder fixes
 * one family's summary pattern, shared facts and tag list, and fills in only the id, the name and
 * the texts that differ. The builders only return values and share no state, so the order of rows
 * in makeEntries is the order callers see. That order matters because the entry lookup returns the
 * first match.
 */
#include "CuriologCatalog.h"

#include "Catalog/TuckitPudgiesIdentity.h"

#include <string>
#include <string_view>

// The authored encyclopedia entries. Families of species share one summary pattern, fact list and
// tag list, so their rows give only what differs.
namespace glimmets::CuriologCatalog {

namespace {

using Texts = std::vector<std::string>;

// Turns a view into an owning string. std::string's constructor from a string_view is explicit, so
// a view cannot be placed directly into a brace-initialized std::string member or vector<string>
// element. Also, before C++26 std::string has no operator+ that takes a string_view, so a literal
// plus a view does not compile. Passing each view through this helper is what makes both the
// aggregate initializers and the concatenations below compile. Each call allocates a new copy, so
// the result never points into the caller's storage.
std::string text(std::string_view part) { return std::string(part); }

// Builds the entry for an Off-Duty desk toy. The name appears twice in the summary and once in the
// second fact. The tags are always bobblehead, style-c, throwable, off-duty-3, hidden, in that
// order. Example: ("zavo-bobblehead", "Zavo") gives a summary ending "Distinct from ordinary
// Zavo." and the fact "Thrown by the base, Zavo lands upright and the head keeps bobbing for a
// moment."
CuriologEntry offDutyBobblehead(std::string_view id, std::string_view name) {
    // The name is copied into a std::string once because it is concatenated three times. With a
    // std::string operand, each literal + n and n + literal uses std::string's own operator+,
    // which is not available for a string_view.
    const std::string n(name);
    // Brace-initializes the aggregate in member order: speciesId, behaviorSummary, funFacts, tags.
    // The summary is built left to right. Each + produces a new std::string, so every step already
    // has a std::string on one side. The id still needs text() because a string_view cannot
    // implicitly become the std::string member.
    return {text(id),
            "A Style C desk-toy " + n +
                " on the shared bobblehead platform. The head springs, blinks, and scowls on a double-click. "
                "Distinct from ordinary " +
                n + ".",
            {"The scowl plays only on a double-click; a single click just sets the head springing.",
             "Thrown by the base, " + n + " lands upright and the head keeps bobbing for a moment."},
            {"bobblehead", "style-c", "throwable", "off-duty-3", "hidden"}};
}

// Builds a Silly Billies desk toy. It follows the Off-Duty pattern but with a side-eye gag instead
// of a scowl. The family tag silly-billies takes the fourth tag slot, and hidden stays last. The
// name is used in the summary twice and in the second fact.
CuriologEntry sillyBilliesBobblehead(std::string_view id, std::string_view name) {
    // Kept as a string for the same reason as in offDutyBobblehead: it is concatenated three times
    // with literals.
    const std::string n(name);
    // Example: ("earl-bobblehead", "Earl") produces the second fact "Unlike the goat, the desk-toy
    // Earl never faints — it just wobbles." The first fact is the same for all six desk toys. Only
    // the id and name vary between these rows.
    return {text(id),
            "A Style C desk-toy " + n +
                " on the shared bobblehead platform. The head springs, blinks, and side-eyes on a double-click. "
                "Distinct from ordinary " +
                n + ".",
            {"A double-click earns the side-eye; a single click only springs the head.",
             "Unlike the goat, the desk-toy " + n + " never faints — it just wobbles."},
            {"bobblehead", "style-c", "throwable", "silly-billies", "hidden"}};
}

// Builds a Silly Billies goat. The goats' summaries differ in more than a name, so the caller
// passes the whole summary. The two fainting facts are shared, and the caller's quirk always comes
// third. The tags are wander, blink, throwable, silly-billies, hidden for each goat.
CuriologEntry sillyBilliesGoat(std::string_view id, std::string_view summary, std::string_view quirk) {
    // Each view goes through text() because neither the std::string member nor a vector<string>
    // element accepts a string_view implicitly. The two shared facts are literals and convert
    // without help.
    return {text(id),
            text(summary),
            {"Every Silly Billy faints onto its side when clicked and gets back up after a short beat.",
             "A Silly Billy faints only on a click without a drag; grabbing one starts the throw pose instead.",
             text(quirk)},
            {"wander", "blink", "throwable", "silly-billies", "hidden"}};
}

// The breed and pronouns vary; the squish rules are the same for every pup.
CuriologEntry chonkyPup(std::string_view id, std::string_view name, std::string_view breed, std::string_view object,
                        std::string_view subject) {
    // The summary inserts the breed, then the object pronoun after "squish", then the subject
    // pronoun at the start of the last sentence. For example, ("dumpling", "Dumpling", "orange and
    // cream corgi", "him", "He") gives "A chonky orange and cream corgi who stays put. Hold to
    // squish him (tongue out); release returns to idle. He can still be grabbed and thrown." The
    // name appears only in the first fact. The tags end with chonky-pups.
    return {text(id),
            "A chonky " + text(breed) + " who stays put. Hold to squish " + text(object) +
                " (tongue out); release returns to idle. " + text(subject) + " can still be grabbed and thrown.",
            {"The squish lasts exactly as long as you hold; letting go eases " + text(name) + " back to idle.",
             "Moving the pointer while pressed turns the squish into a grab, and a quick release into a throw."},
            {"static", "squeeze", "blink", "throwable", "chonky-pups"}};
}

// Builds a Tuckit Pudgies entry. The caller supplies only the animal and the subject pronoun. The
// display name, the duo name and the partner's name come from TuckitPudgiesIdentity by id, so
// these texts follow that identity module rather than being typed here. The header's
// seedSpeciesIds leaves these species out, but their entries are still in this table.
CuriologEntry tuckitPudgy(std::string_view id, std::string_view animal, std::string_view subject) {
    // displayName is looked up by id. If it has no value, the raw id is used as the name, so an id
    // the identity module does not know still gives a readable fact. value_or returns the
    // optional's value type, and this line then builds the owning std::string from it.
    const std::string name(TuckitPudgiesIdentity::displayName(id).value_or(id));
    // If the id belongs to no known duo, the generic family name is used instead.
    const std::string duo(TuckitPudgiesIdentity::duoDisplayName(id).value_or("Tuckit Pudgies"));
    // If no partner is known, the text "a pack mate" is used. If all three lookups are empty, the
    // first fact reads "button belongs to the Tuckit Pudgies duo with a pack mate."
    const std::string partner(TuckitPudgiesIdentity::duoPartnerDisplayName(id).value_or("a pack mate"));
    // Unlike chonkyPup, there is no object pronoun and no "(tongue out)": the summary just says
    // "Hold to squish". The duo fact comes before the squish fact, and tuckit-pudgies is the last
    // tag.
    return {text(id),
            "A " + text(animal) + " who stays put. Hold to squish; release returns to idle. " + text(subject) +
                " can still be grabbed and thrown.",
            {name + " belongs to the " + duo + " duo with " + partner + ".",
             "The squish lasts as long as you hold; letting go eases " + name + " back to idle."},
            {"static", "squeeze", "blink", "throwable", "tuckit-pudgies"}};
}

// `animalTag` is empty for the cat, whose line has no animal tag.
CuriologEntry pressedGlassSticker(std::string_view id, std::string_view name, std::string_view animal,
                                  std::string_view animalTag, std::string_view quirk) {
    // Sticker tags keep their authored order, which the header documents as significant. The two
    // sticker tags always come first.
    Texts tags{"paws-up", "sticker"};
    // The animal tag is added only when it is non-empty, so it lands between sticker and blink.
    // Marmalade passes "" and gets {paws-up, sticker, blink}. Boba passes "corgi" and gets
    // {paws-up, sticker, corgi, blink}. An empty string is never stored as a tag.
    if (!animalTag.empty()) tags.push_back(text(animalTag));
    // blink is always the last sticker tag, with or without an animal tag.
    tags.push_back("blink");
    // The summary is the same for every sticker except the animal phrase. The name appears only in
    // the hover fact, and the caller's quirk comes third. The local tag list is moved into the
    // entry because it goes out of scope right after.
    return {text(id),
            "A " + text(animal) +
                " pressed against invisible glass — the same Zide Di! sticker shell: blinks, attention on hover, "
                "double-knock on click, slides when dragged, resticks on a normal drop, and peels into a startled "
                "airborne pose only on a hard flick.",
            {"A gentle drop resticks the sticker where it lands; only a hard flick peels it off the glass.",
             "Hovering the pointer over " + text(name) + " draws the sticker’s attention toward you.", text(quirk)},
            std::move(tags)};
}

// Builds a craft-stick puppet. The figure fills the summary, and the click reaction is passed as a
// whole sentence and becomes the third fact. The tags always carry both family tags,
// popsicle-stick-glimmets and first-school-project, followed by puppet, blink, throwable.
CuriologEntry craftStickPuppet(std::string_view id, std::string_view figure, std::string_view clickReaction) {
    // Example: ("ghostie", "sheet ghost", "A click makes Ghostie say boo.") gives a summary
    // starting "A craft-stick sheet ghost that peeks from the bottom of the screen" and facts
    // ending with the boo line. The id is not used in any text.
    return {
        text(id),
        "A craft-stick " + text(figure) +
            " that peeks from the bottom of the screen, gently bobs and sways, then returns to stage after a "
            "grab/throw/land. No floor wander.",
        {"Puppets patrol half-hidden along the bottom edge instead of walking the floor.",
         "After a throw the puppet slides back down to its stage at the bottom of the screen.", text(clickReaction)},
        {"popsicle-stick-glimmets", "first-school-project", "puppet", "blink", "throwable"}};
}

// Builds a craft-stick desk toy. The name is spliced in after "A Style C desk-toy ", so it can be
// a descriptive phrase such as "Sir Ludwig in red". The facts are fixed. The tags include
// popsicle-stick-glimmets and hidden, but not first-school-project or puppet.
CuriologEntry craftStickBobblehead(std::string_view id, std::string_view name) {
    // The name is used only once here, so an inline text() call is enough and no local string is
    // kept.
    return {text(id),
            "A Style C desk-toy " + text(name) +
                ". The head springs and blinks on the shared bobblehead platform. Distinct from the craft-stick "
                "puppet.",
            {"The craft-stick bobbleheads have no double-click gag; the head only springs and blinks.",
             "Grab it anywhere and throw: it lands upright on its base."},
            {"bobblehead", "style-c", "throwable", "popsicle-stick-glimmets", "hidden"}};
}

// Most of these desk toys have an ordinary walking counterpart; the rest exist only as desk toys.
CuriologEntry vinylBobblehead(std::string_view id, std::string_view packTag, std::string_view name,
                              bool hasOrdinaryForm = true) {
    // Kept as a string because it is used three times, including in both branches of the
    // conditional below.
    const std::string n(name);
    // Both branches of the conditional are std::string, so the chosen text joins the summary. With
    // the default true, the summary ends "Distinct from ordinary Ruzara." hula-lani-bobblehead
    // passes false and ends with "Only the desk-toy form of Hula Lani exists so far." The pack tag
    // goes first, ahead of bobblehead, and wip is always last.
    return {text(id),
            "A Style C vinyl desk-toy " + n +
                " on the shared bobblehead platform: spring head, hover, ambient, double-click scowl, grab and "
                "throw. " +
                (hasOrdinaryForm ? "Distinct from ordinary " + n + "."
                                 : "Only the desk-toy form of " + n + " exists so far."),
            {"Still in work: the art and timing of " + n + "’s head may change before it ships.",
             "A double-click gives the scowl; hovering alone keeps the head gently bobbing."},
            {text(packTag), "bobblehead", "style-c", "throwable", "hidden", "wip"}};
}

// Builds a dinosaur costume. The caller gives the whole summary, because each costume describes
// different foam parts. The two facts about secondary motion and the click roar are shared, and
// the quirk is third. The six tags are the same for all five costumes.
CuriologEntry dinoCostume(std::string_view id, std::string_view summary, std::string_view quirk) {
    // Summary and quirk go through text(). The shared facts are literals.
    return {text(id),
            text(summary),
            {"The costume parts swing by the same secondary-motion rule for all five costumes; only tuning and "
             "art differ.",
             "A click makes the kid strike a pose and roar in character.", text(quirk)},
            {"dino-costumes", "reactive-toy", "blink", "walk", "throwable", "secondary-motion"}};
}

CuriologEntry roninWalker(std::string_view id, std::string_view name, std::string_view summary,
                          std::string_view quirk) {
    // The name appears only in the Stand Still fact, and the shared template fact sits between it
    // and the caller's quirk. The tags are always zuzoro-rozav, blink, walk, throwable,
    // stand-still. The ame row uses the same family tag but is written out in full, so its facts
    // and tags do not follow this pattern.
    return {text(id),
            text(summary),
            {"Stand Still in the context menu keeps " + text(name) + " in place while idle beats still play.",
             "All Zuzoro Rozav walkers share one template; tuning, art and a few hooks make each one different.",
             text(quirk)},
            {"zuzoro-rozav", "blink", "walk", "throwable", "stand-still"}};
}

CuriologEntry tinyKaiju(std::string_view id, std::string_view name, std::string_view summary, Texts gagTags,
                        Texts quirks) {
    // The tag list always starts with tiny-kaiju.
    Texts tags{"tiny-kaiju"};
    // The caller's gag tags follow in the order given. Whether walk appears depends only on the
    // call. Vaziver passes {rock, chomp}, so it has no walk tag.
    tags.insert(tags.end(), gagTags.begin(), gagTags.end());
    // throwable and stand-still always close the list. Example: Vaziver ends up with {tiny-kaiju,
    // rock, chomp, throwable, stand-still}.
    tags.insert(tags.end(), {"throwable", "stand-still"});
    // The Stand Still fact, which names the kaiju, always comes first.
    Texts facts{"Stand Still keeps " + text(name) + " in place while its gags still play."};
    // The caller's quirks follow in their order. Each call here passes two, giving three facts per
    // tiny kaiju.
    facts.insert(facts.end(), quirks.begin(), quirks.end());
    // Both local lists are moved into the entry. gagTags and quirks are by-value parameters that
    // are only copied from, so the returned entry owns all its strings.
    return {text(id), text(summary), std::move(facts), std::move(tags)};
}

// Builds a survivor or zombie entry. The caller provides the full fact list, since the facts refer
// to the other side of the encounter.
CuriologEntry survivorOrZombie(std::string_view id, std::string_view style, std::string_view summary, Texts facts) {
    // The tags are exactly two: the family tag, then the caller's style. For example,
    // survivor-scout gets {survivor-zombie, kite}.
    return {text(id), text(summary), std::move(facts), {"survivor-zombie", text(style)}};
}

// Only allEntries calls this, and only once. It sits in the anonymous namespace, so no other file
// can rebuild the table.
std::vector<CuriologEntry> makeEntries() {
    // Rows go into the vector in the order of this braced list. Literal rows give all four members
    // in declaration order. The builders fill them by family pattern. The entry lookup returns the
    // first row whose speciesId matches exactly, so a repeated id would hide every later row with
    // that id. Each id, for example biscuit, sb-biscuit and biscuit-bobblehead, is a separate
    // species. unknownSpeciesIds reports any id that is neither a listing's id nor in the
    // allowlist.
    return {
        {"monkey",
         "A restless climber that reserves the nearest Banana Tree, hauls a fruit to a corner perch, and sulks if you "
         "steal the snack mid-bite.",
         {"Only one Monkey may reserve a given tree’s banana at a time.",
          "Clicking the banana away starts an offended retry with a speech bubble.",
          "Several Monkeys pick trees by a deterministic nearest-id rule."},
         {"mischief", "pair"}},
        {"banana-tree",
         "A potted Banana Tree that stays where you place it and grows one banana at a time. A Monkey on the same "
         "screen reserves the fruit, climbs up, and carries it off; a fresh banana grows back after a while.",
         {"Only one Monkey at a time may hold the reservation on a tree’s banana.",
          "Drag the tree somewhere new and the next Monkey finds it by the nearest-tree rule.",
          "Without a Monkey around, the banana simply waits on the branch."},
         {"reactive-toy", "pair", "tree", "fruit"}},
        {"sea-lion",
         "A patient circus Sea Lion on a stool. Drop a Ball or Hopper into the catch zone above its nose and it "
         "catches, balances, and bounces the guest; a click on the guest knocks it off.",
         {"Only an intentional release counts: a guest that merely falls past the nose is not caught.",
          "A Clown may carry a hidden Sea Lion to an empty Cannon for the rare auto-fire prank.",
          "Between acts the Sea Lion sways on its stool and claps its flippers."},
         {"circus", "catch", "balance", "nose-act"}},
        {"ball",
         "A throwable bouncy Ball. Grab it, throw it, and watch it bounce off the screen edges and roll to a stop; "
         "drop it onto a Sea Lion’s nose for the balance act, or into the Circus Cannon to be launched.",
         {"Each bounce loses a little speed until the Ball rolls to rest on the floor.",
          "A click without a drag knocks a balanced Ball off the Sea Lion’s nose.",
          "The Cannon loads the Ball through the same capture path it uses for living passengers."},
         {"reactive-toy", "throwable", "bounce", "roll"}},
        {"banana-owl",
         "A Banana Owl who perches on the floor holding a cake. When a wandering Glimmet overlaps her deeply while "
         "the cake is out, it ends up face-first in the frosting.",
         {"Hopper is the classic cake guest, but any wanderer can trigger the smash.",
          "After a smash the owl takes a moment to bring out a fresh cake."},
         {"reactive-toy", "owl", "cake"}},
        {"ghost",
         "A friendly felt Ghost that floats around the screen, blinks, and bobs gently in the air. Grab and throw it "
         "and it drifts slowly back down instead of falling.",
         {"The Ghost falls at a fraction of normal gravity, so throws turn into long glides.",
          "It wanders in the air rather than on the floor, drifting between the screen edges.",
          "A click makes it puff up with a silent boo."},
         {"halloween", "wander", "blink", "throwable", "float"}},
        {"pirate",
         "A Pirate who wanders the floor, studies his treasure map, and adjusts his tricorn. When an Octopus steals "
         "his hat or map he gives chase, and sometimes has to tug his cutlass free.",
         {"The map-study beat is the Octopus’s favourite moment to strike.",
          "A chase ends when the Pirate gets his things back or the Octopus flees off the edge.",
          "Without an Octopus nearby the Pirate keeps his hat firmly on and idles at the map."},
         {"reactive-toy", "pair", "hat", "treasure-map"}},
        {"octopus",
         "A mischievous Octopus that creeps along the floor and reaches for a nearby Pirate’s tricorn or treasure "
         "map, then flees, teasing, with the loot in its tentacles.",
         {"It only steals from a Pirate on the same screen.",
          "A grab interrupts the theft and the loot goes back to its owner.",
          "Alone, the Octopus wiggles its tentacles and watches the pointer."},
         {"reactive-toy", "pair", "thief", "tentacles"}},
        {"john-stick",
         "A stick-figure walker who strolls the floor, blinks, and stops now and then to look around. Grab and "
         "throw him and he lands on his feet, a little dizzy.",
         {"John Stick wanders at an easy pace and turns around at the screen edges.",
          "A hard landing makes him wobble before he walks on."},
         {"stick-figure", "wander", "blink", "throwable"}},
        {"vizud",
         "An off-duty penguin who lounges at the screen edges, sips from a thermos, and peeks over the top of your "
         "focused window. A click makes him lower the thermos and stare back.",
         {"Vizud picks the nearest screen edge to lounge on.",
          "Window peeks follow the focused window and pause while you drag it.",
          "Vizud is one of the three Off-Duty friends, with Zavo and Vozeruzo."},
         {"off-duty-3", "lounge", "window-peek", "thermos"}},
        {"vozeruzo",
         "An off-duty lounger with a talent for camouflage who chills at the screen edges and peeks over your "
         "windows. A click snaps the camouflage off in surprise.",
         {"Camouflage fades in slowly while Vozeruzo stays still at an edge.",
          "Peeks over the focused window follow it as it moves.",
          "Vozeruzo is one of the three Off-Duty friends, with Vizud and Zavo."},
         {"off-duty-3", "lounge", "camouflage", "window-peek"}},
        offDutyBobblehead("vizud-bobblehead", "Vizud"),
        offDutyBobblehead("zavo-bobblehead", "Zavo"),
        offDutyBobblehead("vozeruzo-bobblehead", "Vozeruzo"),
        sillyBilliesGoat("sb-biscuit",
                         "A snooty cream goat who hops quickly, climbs a hay bale to look down on everyone, blinks, "
                         "faints onto his side when clicked, and can be thrown.",
                         "Biscuit climbs his hay bale only when nobody is dragging him about."),
        sillyBilliesGoat("sb-earl",
                         "A grumpy grey goat who hops about, scowls on cue, blinks, faints dramatically onto his "
                         "side when clicked, and can be thrown.",
                         "Earl’s scowl comes back after every faint, as if it were your fault."),
        sillyBilliesGoat("sb-nibbles",
                         "A hungry brown goat who hops quickly, chews on whatever is nearby, blinks, trips onto her "
                         "side when clicked, and can be thrown.",
                         "Nibbles keeps chewing for a beat after a landing, unbothered by the flight."),
        sillyBilliesGoat("sb-plonk",
                         "An easygoing spotted goat who hops quickly, stops to scratch an itchy ear, blinks, trips "
                         "onto his side when clicked, and can be thrown.",
                         "Plonk’s ear scratch is a rare idle beat, so it is easy to miss."),
        sillyBilliesGoat("sb-stumps",
                         "A sleepy black goat who hops slowly, nods off and faceplants, blinks, flops onto her side "
                         "when clicked, and can be thrown.",
                         "Stumps sometimes faceplants on her own; a click after that still counts as a faint."),
        sillyBilliesGoat("sb-tippy",
                         "An excitable white goat who hops quickly with a signature wobble, blinks, tips onto her "
                         "side when clicked, and can be thrown.",
                         "Tippy’s wobble grows right before she hops off in a new direction."),
        {"spriggle",
         "A cheerful clay sprout that wanders the floor and blinks. Grab it, throw it, and it lands with a soft "
         "squish; the walk cycle is still to come, so it glides for now.",
         {"Spriggle’s leaf sways a little after every landing.",
          "It stays out of the collection until its walk cycle is done."},
         {"clay", "wander", "blink", "throwable", "hidden", "wip"}},
        // The breeds are the ones the collection summaries give.
        chonkyPup("dumpling", "Dumpling", "orange and cream corgi", "him", "He"),
        chonkyPup("pudge", "Pudge", "pug", "him", "He"),
        chonkyPup("bean", "Bean", "corgi loaf", "her", "She"),
        chonkyPup("biscuit", "Biscuit", "golden retriever", "him", "He"),
        chonkyPup("tater", "Tater", "black and tan rottweiler", "him", "He"),
        chonkyPup("waffles", "Waffles", "white samoyed", "her", "She"),
        tuckitPudgy("button", "golden hamster", "He"),
        tuckitPudgy("crumbs", "cinnamon hamster", "She"),
        tuckitPudgy("velvet", "smoky chinchilla", "She"),
        tuckitPudgy("bramble", "speckled hedgehog", "He"),
        tuckitPudgy("thimble", "white mouse", "She"),
        tuckitPudgy("taffy", "fawn rat", "He"),
        sillyBilliesBobblehead("biscuit-bobblehead", "Biscuit"),
        sillyBilliesBobblehead("earl-bobblehead", "Earl"),
        sillyBilliesBobblehead("nibbles-bobblehead", "Nibbles"),
        sillyBilliesBobblehead("plonk-bobblehead", "Plonk"),
        sillyBilliesBobblehead("stumps-bobblehead", "Stumps"),
        sillyBilliesBobblehead("tippy-bobblehead", "Tippy"),
        {"zavo",
         "An off-duty walker who unfolds a lawn chair at the edge of the screen, sips from a mug, and chills. A "
         "click makes him raise the mug to you; dragging him folds the chair away.",
         {"Zavo unfolds the chair only where the floor is wide enough for it.",
          "The mug never runs dry, however long he sits.",
          "Zavo is one of the three Off-Duty friends, with Vizud and Vozeruzo."},
         {"off-duty-3", "lounge", "lawn-chair", "mug"}},
        {"vovad",
         "A neon street fighter with a big pose vocabulary who shadow-boxes along the floor and grabs bottles, "
         "batons, and trash bins mid-fight. A click throws a combo; grab and drop him to reset his stance.",
         {"Props are picked up only when one lies within reach.",
          "Vovad and Razor share the Neon Gauntlet fighting poses.",
          "A dropped baton stays on the floor until someone picks it up again."},
         {"neon-gauntlet", "street-fight", "props", "poses"}},
        {"razor",
         "A neon street brawler who kicks, catches flying bottles, swings a baton, and searches trash bins for "
         "something to throw. A click starts a kick combo.",
         {"Razor catches a bottle only when one flies within reach.",
          "Searching a trash bin can turn up a bottle, a baton, or nothing at all.",
          "Razor shares the Neon Gauntlet fighting poses with Vovad."},
         {"neon-gauntlet", "street-fight", "props", "bottle-catch"}},
        survivorOrZombie("survivor-scout", "kite",
                         "A quick survivor who kites Zombies at a wide spacing band and lands recoverable bat "
                         "strikes before backing off.",
                         {"Contact with a Zombie only repositions Scout; nobody loses health.",
                          "A lost encounter starts Scout’s turning timer; a kit restores her before it runs out.",
                          "Scout keeps her spacing even when a Rusher’s burst closes the gap."}),
        survivorOrZombie("survivor-scrapper", "brawler",
                         "A stocky survivor who closes in aggressively and bats Zombies away with stronger, bounded "
                         "knockback.",
                         {"Scrapper’s strikes stagger harder than Scout’s but never send a Zombie off screen.",
                          "A lost encounter starts Scrapper’s turning timer; a kit restores him in time.",
                          "Scrapper presses in even against the faster Rusher."}),
        survivorOrZombie("zombie-shambler", "pursue",
                         "A slow zombie who pursues any survivor at a steady pace and reaches out once close.",
                         {"Shambler’s reach profile is the same whichever survivor it chases.",
                          "A win starts the survivor’s turning timer rather than ending the scene.",
                          "Shambler never speeds up; patience is its whole plan."}),
        survivorOrZombie("zombie-rusher", "burst",
                         "A fast zombie who walks in, bursts forward to collapse the gap, then reaches.",
                         {"Rusher walks between bursts while its burst recovers.",
                          "Its contact does no damage; it only starts the encounter’s outcome.",
                          "Against Scrapper, a burst usually ends with Rusher batted away."}),
        {"abuela",
         "A loving grandmother who wanders the floor with her legendary sandal and keeps an eye on Grandson. When "
         "both are on the desktop a family interaction plays out; the details stay a surprise.",
         {"The family beat needs Grandson on the same desktop.",
          "Abuela never misses — but what happens is best seen for yourself.",
          "Alone, she tidies, hums, and checks the horizon for mischief."},
         {"family", "pair", "wander", "sandal"}},
        {"ruzara",
         "A dancing wizard who strings dance phrases together, strikes fight poses, conjures one of twelve odd "
         "objects, and teleports to a planned spot. He duels the mouse pointer, follows it with his eyes, and peeks "
         "over your windows; a click makes him cast a flourish.",
         {"Each conjuration picks one of twelve objects, so a long session shows them all sooner or later.",
          "In a pointer duel he squares up to the mouse and dodges when it comes too close.",
          "Teleports land on a spot he picks ahead of time, never off screen.",
          "His eyes follow the pointer only while he is idle."},
         {"ambient-life", "wizard", "dance", "phrases", "fight-poses", "conjure", "twelve-objects", "teleport",
          "pointer-rivalry", "mouse-duel", "eye-gaze", "window-peek", "click-reaction", "spells"}},
        vinylBobblehead("ruzara-bobblehead", "ambient-life", "Ruzara"),
        vinylBobblehead("hula-lani-bobblehead", "ambient-life", "Hula Lani", false),
        {"grandson",
         "A mischievous grandson who wanders the floor, grins, and somehow always ends up in the sandal’s path. "
         "With Abuela on the desktop a family interaction plays out.",
         {"Pair him with Abuela for the family discovery beat.",
          "He grins wider right before wandering somewhere he should not.",
          "A click makes him freeze with an innocent look."},
         {"family", "pair", "wander", "mischief"}},
        {"paratrooper",
         "The Paratrooper walks the floor and, when thrown, opens his chute and floats down. Release him over a "
         "visible parked C-130 and the plane flies by for an airdrop.",
         {"The chute opens only after a real throw, not on a short drop.",
          "The airdrop starts only when the release overlaps the parked plane.",
          "He is the Glimmet that greets you at launch unless another is chosen."},
         {"air-motion", "throwable", "parachute", "airdrop"}},
        {"c130",
         "A C-130 transport that parks on the floor. Drop a Paratrooper onto it and the plane flies across the "
         "screen while the trooper makes his chute jump.",
         {"The flyby needs the plane to be visible and parked.",
          "After the jump the plane flies off one side and comes back to park.",
          "A click on the parked plane spins its propellers briefly."},
         {"air-motion", "airdrop", "plane", "flyby"}},
        {"washer",
         "A Window Washer who seeks the stains that Slime leaves on the screen, climbs to them on his ladder, and "
         "squeegees them away. Without stains he wanders the floor with his bucket.",
         {"He cleans the stains one at a time, nearest first.", "He never removes Slime itself, only its splats.",
          "Dragging him off the ladder leaves the stain for his next climb."},
         {"surface-traversal", "pair", "cleaning", "ladder"}},
        {"slime",
         "A Slime blob that bounces along the floor. Throw it hard and it splats, leaving one click-through stain "
         "on the screen each time; a Window Washer will come to clean it.",
         {"Stains let clicks pass through to the windows below.",
          "Only one stain is left per throw, however many bounces follow.",
          "Splats count toward Slime’s achievements."},
         {"air-motion", "pair", "throwable", "splat", "stains"}},
        {"dragon",
         "A Dragon Egg that wobbles and hatches into a little dragon who grows up over time. The adult Dragon "
         "side-hovers and breathes fire at a nearby Knight.",
         {"Only the adult Dragon breathes fire; the hatchling just squeaks.",
          "The fire fight needs a Knight on the same screen.", "A click on the egg makes it wobble harder."},
         {"reactive-toy", "pair", "egg", "fire"}},
        {"knight",
         "A Knight who patrols the floor with sword and shield. When an adult Dragon breathes fire nearby he plants "
         "his feet, blocks three bursts, then slashes and celebrates.",
         {"Three blocked bursts always come before the slash.", "The fight resolves on its own; nobody is hurt.",
          "A click makes him raise his shield."},
         {"reactive-toy", "pair", "sword", "shield"}},
        {"clown",
         "A prankster Clown who walks the floor holding a drawn balloon; a click releases a live rising Balloon. "
         "Drag him onto the Circus Cannon to load him for launch; on his own he hides behind Hopper or carries a "
         "Sea Lion to an empty Cannon.",
         {"The hide-behind prank tucks him under Hopper’s window order.",
          "A Sea Lion carry is rare and needs an empty Cannon.",
          "After each release a new drawn balloon appears in his hand."},
         {"circus", "prank", "balloon", "cannon-load"}},
        {"circus-cannon",
         "A Circus Cannon that loads whatever you drop into its barrel — Clown, Hopper, Ball, or a carried Sea "
         "Lion — then fires it across the desktop.",
         {"Launch speed is bounded, so passengers stay on screen.",
          "The passenger flies as the same Glimmet, not a copy.", "A click on an empty Cannon swivels the barrel."},
         {"circus", "launcher", "cannon", "capture"}},
        {"hopper",
         "A springy Hopper that hops around the floor. Throw it into a Sea Lion’s catch zone for the nose act, drop "
         "it into the Circus Cannon for a launch, or let it wander into a Banana Owl’s cake.",
         {"Hops get higher after a hard landing.", "Hopper is the classic face-in-cake guest.",
          "A Clown may hide behind it as a prank."},
         {"air-motion", "throwable", "hop", "cannon-payload"}},
        {"balloon",
         "A Balloon that rises slowly and drifts. Grab it and let go to send it floating up again; it bobs gently "
         "against the top of the screen.",
         {"A Clown’s click-release puts a fresh Balloon on screen.", "Thrown downward, it slows and turns back upward.",
          "It never pops, however hard you throw it."},
         {"air-motion", "throwable", "float", "rise"}},
        {"sticky",
         "A Frog that hops along the floor and clings to the screen edges and window sides. Throw it at a wall and "
         "it sticks there, blinking, before hopping on.",
         {"A sticky landing keeps the frog on the edge it hit.", "It lets go when it reaches a corner.",
          "A click makes its throat puff out."},
         {"frog", "surface-traversal", "blink", "throwable", "clings"}},
        {"pets-marmalade",
         "Marmalade the cat, driven by animation clips: she wanders, sits, grooms, and naps in a sunny spot. A click "
         "wakes her with a stretch.",
         {"Each clip plays to its end before she picks the next.", "Her naps grow longer the longer she is left alone.",
          "She is not the same Marmalade as the sticker cat."},
         {"ambient-life", "cat", "blink", "clips", "nap"}},
        {"rooster",
         "A proud barnyard Rooster who struts the floor, runs in place when startled, and crows at the worst "
         "moments. A click makes him run in place; grab and throw him for a flurry of feathers.",
         {"Running in place ends with a surprised sprint in one direction.",
          "Crows come at random but never twice in quick succession.",
          "He has two signature gags that play only now and then."},
         {"barnyard", "wander", "blink", "throwable", "crow"}},
        {"climber",
         "A Spider that climbs the screen edges, lowers itself on its thread, and walks along the top of your "
         "windows. Drag it to pull it off its thread.",
         {"It hangs on a single thread that stretches as it drops.",
          "After a release it climbs back up its thread before wandering on.",
          "The Spider prefers walls to the floor whenever one is near."},
         {"ambient-life", "spider", "climb", "thread"}},
        {"sleeper",
         "The Sleeper sleeps wherever you leave him. He stays asleep until you throw him; after the landing he "
         "blinks, looks around, and dozes off again.",
         {"Only a throw wakes him; clicks and short drags do not.", "His landings count toward his achievements.",
          "He always settles back into a sleeping pose."},
         {"ambient-life", "sleep", "throwable", "landing"}},
        {"screenwalker",
         "A Catapillar that crawls along the floor and up the screen edges. Throw it and it curls into a ball before "
         "uncurling to crawl on.",
         {"It crawls slowly, inching along in segments.", "On a wall it crawls upward until it reaches the top corner.",
          "A click makes it curl up for a moment."},
         {"surface-traversal", "caterpillar", "throwable", "crawl"}},
        {"magnet",
         "When dragged, attracts every other visible Glimmet on the roster — a force hub, not a solo walker.",
         {"Attraction is live while you drag; releasing ends the pull.",
          "Minimap shows magnet→everyone as implemented pulls; Curiolog keeps that as one summary instead of N edges."},
         {"force-group", "hub"}},
        {"cranky-crate-raccoon",
         "A Cranky Box with a Raccoon inside. It sits on the floor and rattles; click it and the raccoon pops out to "
         "grumble at you before ducking back in.",
         {"The box rattles more often the longer it is left alone.",
          "The raccoon ducks back in as soon as you grab the box."},
         {"reactive-toy", "box", "raccoon"}},
        {"starfish",
         "A Starfish that sticks to the screen and its edges. Throw it and it spins through the air, then sticks "
         "wherever it lands.",
         {"It sticks to the first edge it touches.", "A click makes it spin in place.",
          "It slowly creeps along the edge it is stuck to."},
         {"surface-traversal", "throwable", "sticks", "spin"}},
        {"keyboard-duck",
         "Floor-wander Duck with ambient blink and foot-tap walk. Stand still pins rare moods; optional typing "
         "reactions are off by default.",
         {"Delete peck, Return whap, and Space slam only when React to typing is enabled.",
          "Planted squash-bob after a burst of Spaces feels like a tiny word-count celebration."},
         {"reactive-toy", "typing"}},
        {"guitarist",
         "A rock Guitarist who wanders the floor, strikes playing poses, and performs a headbanging stage show from "
         "a timed choreography. A click starts the countdown to the show.",
         {"The show is visual only; no sound is played.",
          "Its cues run on ten lanes, all read from one performance profile.",
          "A grab ends the show early; the next one starts again from the countdown."},
         {"music", "choreography", "poses", "hidden"}},
        {"stick-black",
         "A black Stick Fighter who strikes a pose and spars when clicked. Grab and drop it to reset its stance.",
         {"Each click plays a different sparring move.", "It never leaves its spot on the floor."},
         {"stick-fighter", "spar", "pose"}},
        {"stick-red",
         "A red Stick Fighter who strikes a pose and spars when clicked. Grab and drop it to reset its stance.",
         {"Its moves mirror the black fighter’s, in red.", "It never leaves its spot on the floor."},
         {"stick-fighter", "spar", "pose"}},
        {"astronomer",
         "A stargazer who sets up a telescope on the floor, notices unusual events on your desktop, and records "
         "observations. A click makes him look up from the eyepiece.",
         {"Observations take patience; he may watch for a long time before noting one.",
          "A thrown Glimmet or a new arrival counts as an unusual event.",
          "He is still being prepared for the collection."},
         {"space", "telescope", "observation", "hidden"}},
        {"repair-drone",
         "A compact floating Repair Drone that rests and hovers; a lens scan and an arm cycle play now and then. "
         "Grab it, throw it, and it steadies itself before landing.",
         {"Its clips are a preview and may still change.",
          "It hovers a little above the floor instead of standing on it."},
         {"space", "drone", "hover", "throwable", "hidden", "wip"}},
        pressedGlassSticker("marmalade", "Marmalade", "ginger cat", "",
                            "Marmalade alone wanders into the distance and back, shrinking as she goes."),
        pressedGlassSticker("boba-corgi", "Boba", "fluffy corgi", "corgi", "Boba knocks with both front paws at once."),
        pressedGlassSticker("mochi-bunny", "Mochi", "white bunny", "bunny",
                            "Mochi’s ears flop forward on every knock."),
        pressedGlassSticker("truffle-hedgehog", "Truffle", "round hedgehog", "hedgehog",
                            "Truffle’s quills fluff up for a moment when the sticker peels."),
        pressedGlassSticker("pip-chinchilla", "Pip", "grey chinchilla", "chinchilla",
                            "Pip is the smallest sticker, so the press against the glass looks extra squished."),
        pressedGlassSticker("noodle-ferret", "Noodle", "sable ferret", "ferret",
                            "Noodle’s long body slides a little further than the others when dragged."),
        {"viraze",
         "A snowball-loving penguin who waddles, throws snowballs, and may end up wearing a top hat. Drop him into "
         "Dedaz’s bed to ride along until you Split them, or let him wander off a screen edge for a Joyride; a click "
         "makes him throw a snowball.",
         {"Stand Still keeps Viraze in place while his idle beats still play.",
          "Right-click Joyride sends him on a flyby even without Dedaz.",
          "The top hat comes from Zuva’s Glimmifier beam."},
         {"silly-penguins", "rider", "snowball", "blink", "walk", "throwable", "stand-still"}},
        vinylBobblehead("viraze-bobblehead", "silly-penguins", "Viraze"),
        {"crumpet",
         "A Silly Croc who wanders the floor, blinks, and waddles. Grab and throw him for a belly-first landing.",
         {"Crumpet’s waddle is a slow two-step.", "He shares his body plan with Beaker."},
         {"silly-crocs", "wander", "blink", "throwable"}},
        {"beaker",
         "A Silly Croc in a lab coat who wanders the floor, blinks, and waddles. Grab and throw her and the coat "
         "flaps on the way down.",
         {"The lab coat is only for show; no experiments yet.", "She shares her body plan with Crumpet."},
         {"silly-crocs", "wander", "blink", "throwable", "lab-coat"}},
        {"duvived",
         "A conspiracy-minded Silly Turtle who walks the floor, studies maps, pins up clues, and is sure the UFOs "
         "are real. A normal click makes him share a theory; right-click offers his actions, and now and then a UFO "
         "beams him up.",
         {"Stand Still keeps Duvived on the spot while his idle beats still play.",
          "The UFO’s tractor beam is drawn above his panel in a window of its own.",
          "His thought bubbles sit just above his head, whatever the panel size."},
         {"silly-turtles", "turtle", "conspiracy", "ufo", "blink", "walk", "throwable", "stand-still"}},
        {"radov",
         "A stage-struck Silly Turtle who walks the floor and performs little acts wherever he stops. A normal click "
         "starts an act; right-click lists the acts he knows.",
         {"Stand Still turns any spot into Radov’s stage.", "He bows after every act, even the ones that go wrong.",
          "While walking he sometimes says a line in a speech bubble."},
         {"silly-turtles", "turtle", "performer", "blink", "walk", "throwable", "stand-still"}},
        {"didida",
         "A digger Silly Turtle who walks the floor, digs for treasure, and sneezes at the dust. A normal click "
         "starts a dig; now and then a dig unearths a T-rex that stomps across the screen.",
         {"The T-rex appears in a window of its own above Didida.", "Stand Still keeps her digging in one place.",
          "The dust makes her sneeze every few digs."},
         {"silly-turtles", "turtle", "digger", "t-rex", "blink", "walk", "throwable", "stand-still"}},
        {"doveva",
         "A bookworm Silly Turtle who walks the floor, reads, turns pages, and carries towering stacks of books. A "
         "normal click makes her look up from her book; right-click lists her reading actions.",
         {"The book stack sways as she walks and steadies when she stops.",
          "Stand Still lets her read without wandering off.",
          "While walking she sometimes quotes a line in a speech bubble."},
         {"silly-turtles", "turtle", "books", "blink", "walk", "throwable", "stand-still"}},
        {"doredu",
         "A mail-carrier Silly Turtle who walks the floor delivering letters and parcels, sometimes to the wrong "
         "address. A normal click makes him check his mailbag; right-click lets you place a parcel.",
         {"Stand Still keeps Doredu waiting in one spot with his mailbag.",
          "A wrong delivery ends with a puzzled look at the address.", "Parcels he drops stay on the floor as props."},
         {"silly-turtles", "turtle", "mail", "blink", "walk", "throwable", "stand-still"}},
        {"vidaz",
         "A mechanic Silly Turtle with toolbox and wrench grease-comedy identity who floor-wanders with a six-frame "
         "walk, blinks on idle, and supports grab, throw, and soft landing. A normal click performs Inspect; "
         "right-click exposes a curated 6 Actions + 6 Comedy roster and 8 mechanic Objects; deeper owner art remains "
         "contextual inventory while publication is hidden.",
         {"Vidaz is STT-CHAR-006 in the six-character Silly Turtles roster.",
          "Owner Core 5 sheets establish mechanic identity with toolbox / wrench vocabulary.",
          "The full promoted mechanic/reaction and prop inventory is retained, while the user-facing menus are "
          "deliberately curated.",
          "Walk ships as vidaz-walk-00…05 on the shared Silly Turtles canvas."},
         {"silly-turtles", "turtle", "mechanic", "toolbox", "throwable"}},
        {"dedaz",
         "A penguin dump truck that drives along the floor. Drop Viraze into its bed to carry him locked in as a "
         "ride until you choose Split; when both roam free, Dedaz may seek Viraze out and ride off with him.",
         {"Split restores Viraze beside the truck.",
          "An edge-wander or right-click Joyride flyby gives Viraze back when it settles or is cancelled.",
          "Only one passenger fits in the bed."},
         {"silly-penguins", "vehicle", "ride", "truck"}},
        {"zeviriz",
         "An aspiring pilot penguin who taxis along the floor, dashes for takeoff, and glides on outstretched "
         "wings. A click starts a takeoff run; throw him and he glides down.",
         {"Stand Still keeps Zeviriz on his runway while he flaps and checks the wind.",
          "Takeoff runs never quite leave the ground.", "A throw turns into a long wings-out glide."},
         {"silly-penguins", "pilot", "glide", "blink", "walk", "throwable", "stand-still"}},
        {"vuzi",
         "A box-carrying penguin who salutes, skips, and rides a soapbox kart on joyrides. Drop him into the "
         "Raridoz Ova cockpit to lock in as its driver until Split; right-click Joyride sends him on a solo flyby.",
         {"Stand Still keeps Vuzi saluting in place.", "The solo Joyride flyby works without the kart.",
          "He never puts his box down, not even in the cockpit."},
         {"silly-penguins", "rider", "kart", "blink", "walk", "throwable", "stand-still"}},
        {"zororuzez",
         "A cool penguin in sunglasses who walks the floor, strikes a stance, side-eyes you, and resets calmly. A "
         "click gets the side-eye; throw him and the sunglasses stay on.",
         {"Stand Still lets Zororuzez hold his stance as long as you like.",
          "The side-eye follows the pointer for a moment.", "He resets to calm after every gag."},
         {"silly-penguins", "sunglasses", "cool", "blink", "walk", "throwable", "stand-still"}},
        vinylBobblehead("zororuzez-bobblehead", "silly-penguins", "Zororuzez"),
        {"ruriro",
         "An excitable penguin who belly-slides across the floor and naps when tired. A click sets him sliding; "
         "throw him and he lands on his belly.",
         {"Stand Still keeps Ruriro in place, where he may nap.", "Long slides tire him out sooner.",
          "A nap ends on its own or with a click."},
         {"silly-penguins", "belly-slide", "nap", "blink", "walk", "throwable", "stand-still"}},
        {"veveru",
         "A penguin with a little fish to hug, show off, and protect. A click makes him hold up the fish proudly; "
         "throw him and he clutches it tight.",
         {"Stand Still keeps VevEru hugging the fish in one spot.",
          "He turns his back when the pointer comes too close to the fish.", "The fish never leaves his flippers."},
         {"silly-penguins", "fish", "hug", "blink", "walk", "throwable", "stand-still"}},
        {"raridoz-ova",
         "A penguin kart that rolls along the floor. Drop Vuzi into its cockpit to lock him in as an occupied kart "
         "until you choose Split.",
         {"Split restores Vuzi beside the empty car.", "Only Vuzi fits the cockpit.",
          "An empty kart idles in place with its engine ticking."},
         {"silly-penguins", "vehicle", "ride", "kart"}},
        craftStickPuppet("rex-tape", "tape-wrapped dinosaur", "A click gets a cardboard roar from Rex Tape."),
        craftStickPuppet("sir-ludwig", "cardboard knight", "A click makes Sir Ludwig swing his sword."),
        craftStickBobblehead("sir-ludwig-red-bobblehead", "Sir Ludwig in red"),
        craftStickBobblehead("rex-tape-bobblehead", "Rex Tape"),
        craftStickBobblehead("sir-ludwig-blue-bobblehead", "Sir Ludwig in blue"),
        craftStickBobblehead("princess-dazovov-bobblehead", "Princess Ravever"),
        craftStickBobblehead("captain-crayon-bobblehead", "Captain Crayon"),
        craftStickBobblehead("professor-scribbles-bobblehead", "Professor Scribbles"),
        craftStickBobblehead("ghostie-bobblehead", "Ghostie"),
        craftStickPuppet("princess-dazovov", "paper-crown princess",
                         "A click makes Princess Ravever lift her crown with a huff."),
        craftStickPuppet("captain-crayon", "crayon-caped hero",
                         "A click sets off Captain Crayon’s crayon power burst."),
        craftStickPuppet("professor-scribbles", "googly-eyed professor",
                         "A click gives Professor Scribbles a bright idea."),
        craftStickPuppet("ghostie", "sheet ghost", "A click makes Ghostie say boo."),
        dinoCostume("dino-long-neck-costume",
                    "A kid in a long-neck dinosaur costume who stomps along the floor while the long foam neck sways "
                    "and lags behind every step with secondary motion. Grab and throw to send the neck swinging.",
                    "The long neck has the slowest follow-through of the five costumes."),
        dinoCostume("dino-raptor-costume",
                    "A kid in a raptor costume who prowls the floor in a crouch while the stiff foam tail lags and "
                    "swishes with secondary motion. Grab and throw to set the tail whipping.",
                    "The raptor tail settles fastest, so quick turns look snappy."),
        dinoCostume("dino-hatchling-costume",
                    "A small kid in a hatchling costume who wobbles along the floor while the eggshell hood bobs and "
                    "lags with secondary motion. Grab and throw for a big hood wobble.",
                    "The hatchling is the smallest costume and takes the shortest steps."),
        dinoCostume("dino-tricera-tots",
                    "A kid in a triceratops costume who charges along the floor head-down while the frill and floppy "
                    "horns lag with secondary motion. Grab and throw to set the frill bouncing.",
                    "Tricera Tots turns around at a screen edge with a little skid."),
        dinoCostume("dino-rexy",
                    "A kid in a rex costume who roars at the desktop while the big foam head and tiny arms lag behind "
                    "each move with secondary motion. Grab and throw to make the head nod.",
                    "Rexy’s tiny arms keep waving for a moment after a landing."),
        {"noir-agent",
         "A trench-coated secret agent who walks the floor in shadow, pauses under imaginary streetlights, and "
         "checks over his shoulder. A click makes him tip his hat.",
         {"Stand Still lets him lurk in one spot.", "His shadow stretches longer when he stops.",
          "He walks a little faster after every glance over his shoulder."},
         {"gothic-noir", "spy", "shadow", "blink", "walk", "throwable", "stand-still"}},
        roninWalker("duve", "Duve",
                    "A wandering traveller of Zuzoro Rozav who blinks, strolls the floor, and now and then sets off "
                    "on a long journey across the screen; a normal click makes him stop and bow.",
                    "A long journey can take Duve off one side of the screen and back in from the other."),
        vinylBobblehead("duve-bobblehead", "zuzoro-rozav", "Duve"),
        {"ame",
         "Vav, a rain-loving wanderer of Zuzoro Rozav who walks the floor, splashes in puddles, and leaves a trail "
         "of leaves behind. A normal click makes Vav open an umbrella.",
         {"Stand Still keeps Vav splashing in one puddle.",
          "Puddles and leaves are drawn props that fade after a while.",
          "Vav is built on the same walker template as Duve."},
         {"zuzoro-rozav", "rain", "puddles", "leaves", "blink", "walk", "throwable", "stand-still"}},
        vinylBobblehead("ame-bobblehead", "zuzoro-rozav", "Vav"),
        roninWalker("zira", "Zira",
                    "A watchful swordswoman who folds her arms, guards her hilt, and snacks on onigiri between "
                    "patrols; a normal click makes her half-draw her sword.",
                    "Zira eats her onigiri only while standing still, never mid-stride."),
        vinylBobblehead("zira-bobblehead", "zuzoro-rozav", "Zira"),
        roninWalker("zireduv", "Zireduv",
                    "A masked trickster who peeks, shushes, giggles, and pounces on stray paper slips; a normal click "
                    "makes him hide behind his sleeve with a giggle.",
                    "The paper slips are decoration; Zireduv pounces on them but never keeps one."),
        vinylBobblehead("zireduv-bobblehead", "zuzoro-rozav", "Zireduv"),
        roninWalker("zadi", "Zadi",
                    "A hungry cook who stirs a pot, sniffs the steam, and slurps gyoza on the floor; a normal click "
                    "makes her offer you a dumpling.",
                    "Zadi’s pot never boils over, however long you leave her stirring."),
        vinylBobblehead("zadi-bobblehead", "zuzoro-rozav", "Zadi"),
        roninWalker("dizu", "Dizu",
                    "An old sage who leans on his staff, strokes his beard, and sips tea; a normal click makes him "
                    "raise a finger for a piece of advice.",
                    "Dizu walks the slowest of the Zuzoro Rozav walkers."),
        vinylBobblehead("dizu-bobblehead", "zuzoro-rozav", "Dizu"),
        vinylBobblehead("shieldy-bobblehead", "sandal-slashers", "Shieldy", false),
        vinylBobblehead("axius-bobblehead", "sandal-slashers", "Axius", false),
        vinylBobblehead("ruriro-bobblehead", "silly-penguins", "Ruriro"),
        vinylBobblehead("zeviriz-bobblehead", "silly-penguins", "Zeviriz"),
        {"bragg",
         "A boastful barbarian who marches along the floor, flexes, and brags to anyone watching. A click gets a "
         "flex; throw him and he lands in a heroic pose.",
         {"Bragg flexes more often when another Glimmet is nearby.",
          "His heroic landing pose holds for a beat before he marches on.",
          "He marches from edge to edge rather than wandering."},
         {"barbarians", "flex", "brag", "march", "throwable"}},
        vinylBobblehead("bragg-bobblehead", "barbarians", "Bragg"),
        {"grok",
         "A barbarian of few words who trudges along the desktop floor. A click gets a single grunt in a speech "
         "bubble.",
         {"Grok trudges slower than Bragg marches.", "His speech bubble never holds more than one word."},
         {"barbarians", "trudge", "few-words"}},
        tinyKaiju("vodizada", "Vodizada",
                  "A tiny kaiju with a coffee mug it cannot leave alone: it sips, roars, stomps in a tantrum, and "
                  "spills.",
                  {"coffee", "tantrum", "walk"},
                  {"The spills are drawn only; nothing lands on your desktop.",
                   "Vodizada’s tantrum ends the moment you pick it up."}),
        tinyKaiju("rareduzude", "Rareduzude",
                  "A tiny tentacled kaiju who reaches, wraps, and captures a computer mouse to carry around.",
                  {"tentacles", "walk", "computer-mouse"},
                  {"The captured mouse is a drawn prop; your real pointer stays free.",
                   "Its tentacles curl tighter the longer it holds the mouse."}),
        tinyKaiju("vaziver", "Vaziver",
                  "A tiny kaiju with a suspicious stare who sits on its rock, chomps on pencils, and refuses to walk "
                  "anywhere.",
                  {"rock", "chomp"},
                  {"Vaziver is the only tiny kaiju without a walk; it moves only when thrown.",
                   "Each chomp takes a bigger bite out of the pencil before a fresh one appears."}),
        tinyKaiju("zozizaviro", "Zozizaviro",
                  "A tiny stubborn kaiju who shoves the Esc key across the floor and squares up to the stapler.",
                  {"push", "walk"},
                  {"The Esc key it pushes is a prop; no key press ever reaches your apps.",
                   "Zozizaviro never wins against the stapler, but it never stops trying."}),
        tinyKaiju("bytewing", "Bytewing",
                  "A tiny winged kaiju in dragon style who stretches its wings and breathes a little fire.",
                  {"dragon", "walk"},
                  {"Bytewing’s fire is harmless and never reaches other Glimmets.",
                   "It stretches its wings most often right after a landing."}),
        tinyKaiju("zidavivude", "Zidavivude",
                  "A tiny glowing moth kaiju who flutters, bonks the monitor, and chases its own glow.",
                  {"moth", "walk"},
                  {"The bonk is a gag against the screen’s glass, not against a real window.",
                   "Its glow dims while it rests and brightens when it starts to flutter."}),
        vinylBobblehead("vodizada-bobblehead", "tiny-kaiju-bobbleheads", "Vodizada"),
        vinylBobblehead("vaziver-bobblehead", "tiny-kaiju-bobbleheads", "Vaziver"),
        vinylBobblehead("zozizaviro-bobblehead", "tiny-kaiju-bobbleheads", "Zozizaviro"),
        vinylBobblehead("rareduzude-bobblehead", "tiny-kaiju-bobbleheads", "Rareduzude"),
        vinylBobblehead("vuzi-bobblehead", "silly-penguins", "Vuzi"),
        vinylBobblehead("veveru-bobblehead", "silly-penguins", "VevEru"),
        {"zuvudo",
         "Zuvudo, the friendly guide who walks you through the app in guide steps and tips. Throw her Guide Bone and "
         "she seeks it, carries it back in her mouth, presents it, and drops it at your feet.",
         {"The guide remembers which steps you have already seen.", "The fetch starts only after the bone has settled.",
          "With the guide setting on, Zuvudo is the first Glimmet at launch."},
         {"guide", "fetch", "tips", "wander", "blink"}},
        {"zuvudo-bone",
         "Zuvudo’s Guide Bone, a tossable fetch prop. Throw it and Zuvudo, when she is on the same screen, fetches "
         "it and brings it back.",
         {"The bone must settle before Zuvudo starts her seek.", "Without Zuvudo it simply lies where it lands.",
          "It is light, so throws carry it far."},
         {"guide", "fetch", "prop", "throwable"}},
        {"zuvudo-bobblehead",
         "A Style C desk-toy Zuvudo on the shared bobblehead platform. The head springs and blinks; tap it, drag it "
         "by the head, or toss it and watch the head wobble.",
         {"Unlike Zuvudo herself, the desk toy does not fetch.",
          "It is one of the guide companions and stands on the local guide shelf."},
         {"guide", "bobblehead", "style-c", "throwable"}},
        {"mopson",
         "Mopson, a deadpan janitor who inspects incidents, sweeps up dust bunnies, and puts out wet-floor signs. A "
         "click makes him lean on his mop; now and then a rubber duck turns up in his bucket.",
         {"Wet-floor signs and dust bunnies stand in panels of their own.",
          "His incident script runs from inspection to sign to sweep.", "The rubber-duck gag plays only rarely."},
         {"desktop-custodian", "janitor", "incidents", "props", "hidden"}},
        {"peanut-butter",
         "A peanut butter sandwich who wanders the floor looking for its Jelly. Right-click Combine (Jelly appears "
         "nearby if needed): they run together, reach, touch fingertips, and become one temporary combined PB&J.",
         {"Peanut Butter stays image-left in the combined sandwich.",
          "The combined PB&J does not persist across relaunch.",
          "Neither sandwich combines on its own; Combine must be chosen."},
         {"reactive-toy", "pair", "sandwich"}},
        {"jelly",
         "An eager purple-jelly sandwich that wanders a little quicker than Peanut Butter. Right-click Combine on "
         "either sandwich (partner appears if needed): they immediately run together, reach, fingertip touch, then one "
         "temporary combined PB&J.",
         {"Jelly faces Peanut Butter for the authored reach/touch art (screen-left).",
          "Right-click Combine on either sandwich starts the sequence; they do not auto-merge.",
          "Temporary combo keeps Peanut Butter image-left / Jelly image-right; does not persist across relaunch."},
         {"reactive-toy", "pair", "sandwich"}},
        {"parcel",
         "Parcel, a cardboard box with moods: happy, sad, sleepy, or hard at work. It wanders the floor and changes "
         "mood now and then; a click nudges it into a new one.",
         {"Each mood has its own face and walk.", "Sleepy Parcel wanders the slowest.",
          "Moods also change on their own after a while."},
         {"cardboard-box", "moods", "wander"}},
        vinylBobblehead("existential-dread-coffee-drinker", "vuv-glimmets", "Existential Dread Coffee Drinker", false),
        {"caffeinated-chibi",
         "A tiny over-caffeinated chibi who sips coffee and zips around the floor. A click makes the chibi take "
         "another sip and zip even faster.",
         {"The zipping slows down as the coffee wears off.", "The chibi stays out of the collection for now."},
         {"vuv-glimmets", "coffee", "zoom", "wander", "hidden"}},
        {"zuva",
         "Zuva, the Glimmifier inventor, whose beam gives penguins top hats and balloon lifts. A click fires the "
         "Glimmifier at the nearest penguin.",
         {"The beam changes only penguins.", "Zuva is still in work and stays out of the collection."},
         {"glimmifier", "inventor", "beam", "hidden", "wip"}},
    };
}

}  // namespace

// Returns a reference to one table built on the first call. The static lives until program exit,
// so the reference stays valid. Passing it to entry() or unknownSpeciesIds binds it by const
// reference without copying it.
const std::vector<CuriologEntry>& allEntries() {
    // A function-local static is initialized once. The language makes concurrent first calls wait
    // until that initialization finishes, and later calls skip makeEntries completely. If
    // makeEntries throws, the static stays uninitialized and the next call tries again.
    static const std::vector<CuriologEntry> table = makeEntries();
    return table;
}

}  // namespace glimmets::CuriologCatalog
