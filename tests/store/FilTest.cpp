// The thread's indexed edits against a plain reference: for random sequences of pages, older
// pages, messages and sends, on small pools of identifiers and times so that repeats, ties,
// acknowledgements and disorder all occur, the thread must hold what walking and sorting a
// vector gives, its indexes must agree with a walk, and its span of change must cover what
// changed.
#include "store/Fil.hpp"

#include "store/FusionFil.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace causoir {
namespace {

using Messages = std::vector<Msg>;

// Compares times alone, so messages of equal time count as equivalent and the stable sorts below
// keep their given order.
bool plusTot(const Msg& a, const Msg& b) {
    return a.time < b.time;
}

// Keeps the first copy of each identifier. Pending messages are tested first so that they don't
// claim an identifier: after a pending "t1", a confirmed "t1" is still kept.
Messages nettoye(const Messages& page) {
    Messages propre;
    std::unordered_set<std::string> vus;
    for (const Msg& msg : page)
        if (!msg.enAttente() && vus.insert(msg.id).second)
            propre.push_back(msg);
    return propre;
}

// Confirmed messages come first, by time and stable on ties; pending ones follow in the order they
// already had, whatever their times. The partition returns the pending part, whose beginning is
// where the sort stops.
Messages enOrdre(Messages messages) {
    const auto attente =
        std::ranges::stable_partition(messages, [](const Msg& msg) { return !msg.enAttente(); });
    std::stable_sort(messages.begin(), attente.begin(), plusTot);
    return messages;
}

// The page is taken as the truth for the span of time it covers. An empty page leaves premier at
// the maximum and dernier at the minimum, so each confirmed message lies outside the span and is
// kept.
Messages fusionReference(const Messages& fil, const Messages& page, bool depuisCache) {
    auto propre = nettoye(page);
    std::int64_t premier = INT64_MAX;
    std::int64_t dernier = INT64_MIN;
    for (const Msg& msg : propre) {
        premier = std::min(premier, msg.time);
        dernier = std::max(dernier, msg.time);
    }
    Messages gardes;
    Messages attente;
    for (const Msg& tenu : fil) {
        // A held message gives way to a page copy with its identifier or its tmpId, or, if
        // pending, to one that memeEnvoi takes for the same send. Without the test for an empty
        // tmpId, messages that have none would match each other.
        const bool remplace = std::ranges::any_of(propre, [&](const Msg& msg) {
            return msg.id == tenu.id || (!tenu.tmpId.empty() && msg.tmpId == tenu.tmpId) ||
                   (tenu.enAttente() && memeEnvoi(tenu, msg));
        });
        if (remplace)
            continue;
        // With a page spanning 200'000 to 500'000, a held message at 300'000 that the page lacks
        // is dropped, while one at 600'000 stays. A page from the cache proves no removal, so both
        // would stay.
        if (tenu.enAttente())
            attente.push_back(tenu);
        else if (tenu.time < premier || tenu.time > dernier || depuisCache)
            gardes.push_back(tenu);
    }
    // Merge takes from its first range on a tie, so page messages come before held ones of the
    // same time. Sends still pending go last, unsorted.
    std::ranges::stable_sort(propre, plusTot);
    std::ranges::stable_sort(gardes, plusTot);
    Messages resultat;
    std::ranges::merge(propre, gardes, std::back_inserter(resultat), plusTot);
    resultat.insert(resultat.end(), attente.begin(), attente.end());
    return resultat;
}

// Puts what is new in the page before the thread, in the page's order and without sorting. Here
// the held copy wins over the page's, and the result can be out of order, which gives the other
// edits disorder to work on.
Messages anciensReference(const Messages& fil, const Messages& page) {
    Messages resultat;
    for (const Msg& msg : nettoye(page))
        if (std::ranges::none_of(fil, [&](const Msg& tenu) { return tenu.id == msg.id; }))
            resultat.push_back(msg);
    resultat.insert(resultat.end(), fil.begin(), fil.end());
    return resultat;
}

Messages messageReference(Messages fil, const Msg& message) {
    const auto memeId = std::ranges::find(fil, message.id, &Msg::id);
    // If the identifier is already held, that line will take the message, so the send it confirms
    // must go or the text would show twice. The send is looked up by id because a pending message
    // carries its tmpId as its id.
    if (!message.tmpId.empty() && memeId != fil.end()) {
        const auto envoi = std::ranges::find(fil, message.tmpId, &Msg::id);
        if (envoi != fil.end() && envoi->enAttente())
            fil.erase(envoi);
    }
    // Searched again because the erase above invalidates memeId.
    auto pareil = std::ranges::find(fil, message.id, &Msg::id);
    // Only when the identifier is not held does the message take over the first line with its
    // tmpId, confirmed or not, or the first pending send like it.
    if (pareil == fil.end())
        pareil = std::ranges::find_if(fil, [&](const Msg& tenu) {
            return (!message.tmpId.empty() && tenu.tmpId == message.tmpId) ||
                   (tenu.enAttente() && memeEnvoi(tenu, message));
        });
    if (pareil == fil.end())
        fil.push_back(message);
    else
        *pareil = message;
    // The whole thread is put in order even when a line was replaced, since the new copy may carry
    // another time.
    return enOrdre(std::move(fil));
}

// Messages drawn from small pools: few identifiers, client identifiers, texts and times.
class Tirage {
public:
    // The seed fixes the whole sequence, so a failure can be replayed from the seed in its
    // message.
    explicit Tirage(unsigned graine)
        : aleatoire_(graine) {}

    // Both bounds are included.
    int entre(int bas, int haut) { return std::uniform_int_distribution(bas, haut)(aleatoire_); }

    // Times take nine values, 0 to 800'000, and about one message in four draws a tmpId. A message
    // may come out pending by chance too: "t1" drawn twice, or an empty id with an empty tmpId.
    Msg message() {
        Msg msg{.id = pioche({"", "a", "b", "c", "d", "e", "f", "g", "h", "t1"}),
                .text = pioche({"x", "y", "é🙂"}),
                .fromMe = entre(0, 1) == 1,
                .time = entre(0, 8) * 100'000,
                .tmpId = entre(0, 3) == 0 ? pioche({"t1", "t2", "t3"}) : ""};
        // Now and then what reads as pending, which pages and messages must never hold.
        if (entre(0, 9) == 0)
            msg.id = msg.tmpId;
        return msg;
    }
    // Draws again until the message doesn't read as pending, which placerMessage is not given in
    // this test.
    Msg confirme() {
        Msg msg = message();
        while (msg.enAttente())
            msg = message();
        return msg;
    }
    // An id equal to the tmpId is what makes it pending. "t4" is in no pool of message(), so such
    // a send can be replaced only through memeEnvoi.
    Msg envoi() {
        const auto tmpId = pioche({"t1", "t2", "t3", "t4"});
        return {.id = tmpId,
                .text = pioche({"x", "y"}),
                .fromMe = true,
                .time = entre(0, 8) * 100'000,
                .tmpId = tmpId};
    }
    Messages page() {
        Messages page(static_cast<std::size_t>(entre(0, 5)));
        for (Msg& msg : page)
            msg = message();
        return page;
    }

private:
    // The list must not be empty; the last index is size minus one because entre includes its
    // upper bound.
    std::string pioche(std::initializer_list<const char*> choix) {
        return *(choix.begin() + entre(0, static_cast<int>(choix.size()) - 1));
    }

    std::mt19937 aleatoire_;
};

// The thread's span of change covers every difference between what it was and what it is.
void verifierEtendue(const std::optional<Etendue>& etendue, const Messages& avant,
                     const Messages& apres, const std::string& contexte) {
    // No span claims that nothing changed.
    if (!etendue) {
        EXPECT_EQ(avant, apres) << contexte;
        return;
    }
    // Places debut to finAvant of the old thread became debut to finApres of the new one: {2, 2,
    // 3} is one message inserted at place 2.
    const auto [debut, finAvant, finApres] = *etendue;
    // These stop the function on failure because the iterators below are built from the bounds.
    ASSERT_TRUE(debut <= finAvant && finAvant <= avant.size()) << contexte;
    ASSERT_TRUE(debut <= finApres && finApres <= apres.size()) << contexte;
    // What follows the span must have the same length on both sides, which the three-iterator
    // comparison of the tails also relies on.
    ASSERT_EQ(avant.size() - finAvant, apres.size() - finApres) << contexte;
    EXPECT_TRUE(std::equal(avant.begin(), avant.begin() + static_cast<std::ptrdiff_t>(debut),
                           apres.begin()))
        << contexte;
    EXPECT_TRUE(std::equal(avant.begin() + static_cast<std::ptrdiff_t>(finAvant), avant.end(),
                           apres.begin() + static_cast<std::ptrdiff_t>(finApres)))
        << contexte;
}

// The thread's own answers agree with a walk of it.
void verifierIndex(const Fil& fil, const std::string& contexte) {
    const Messages messages(fil.begin(), fil.end());
    EXPECT_EQ(fil.enOrdre(), messages == enOrdre(messages)) << contexte;
    // The count of confirmed messages is compared only when the thread is in order.
    if (fil.enOrdre()) {
        EXPECT_EQ(fil.confirmes(), static_cast<std::size_t>(std::ranges::count_if(
                                       messages, [](const Msg& msg) { return !msg.enAttente(); })))
            << contexte;
    }
    // Covers each id and tmpId that Tirage can draw. With repeated identifiers, the index must
    // give the first place, as a walk does.
    for (const auto* cle : {"", "a", "b", "c", "d", "e", "f", "g", "h", "t1", "t2", "t3", "t4"}) {
        const auto premier = [&](auto champ) -> std::optional<std::size_t> {
            const auto trouve =
                std::ranges::find_if(messages, [&](const Msg& msg) { return msg.*champ == cle; });
            if (trouve == messages.end())
                return std::nullopt;
            return static_cast<std::size_t>(trouve - messages.begin());
        };
        EXPECT_EQ(fil.position(cle), premier(&Msg::id)) << contexte << " id " << cle;
        // An empty tmpId means there is none, so it is not looked up.
        if (*cle) {
            EXPECT_EQ(fil.positionTmp(cle), premier(&Msg::tmpId)) << contexte << " tmp " << cle;
        }
    }
}

TEST(Fil, LesEditionsIndexeesDonnentCeQueDonneLaReference) {
    for (unsigned graine = 1; graine <= 400; ++graine) {
        Tirage tirage(graine);
        Fil fil;
        Messages reference;
        for (int etape = 0; etape < 40; ++etape) {
            const auto contexte =
                "graine " + std::to_string(graine) + " étape " + std::to_string(etape);
            Messages attendu;
            bool change = false;
            // Empties the span, so the one taken at the end of the step covers this step alone.
            fil.prendreEtendue();
            // Of ten draws, four merge a page, two put an older page in front, three place a
            // message and one appends a send.
            switch (tirage.entre(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                const auto page = tirage.page();
                const bool cache = tirage.entre(0, 3) == 0;
                attendu = fusionReference(reference, page, cache);
                change = fusionnerDans(fil, page, cache);
                break;
            }
            case 4:
            case 5: {
                const auto page = tirage.page();
                attendu = anciensReference(reference, page);
                change = prefixerPage(fil, page);
                break;
            }
            case 6:
            case 7:
            case 8: {
                const auto message = tirage.confirme();
                attendu = messageReference(reference, message);
                change = placerMessage(fil, message);
                break;
            }
            default:
                attendu = reference;
                attendu.push_back(tirage.envoi());
                fil.ajouter(attendu.back());
                change = true;
            }
            // Stops the test at the first difference, since later steps would start from threads
            // that no longer agree.
            ASSERT_EQ(Messages(fil.begin(), fil.end()), attendu) << contexte;
            EXPECT_EQ(change, attendu != reference) << contexte;
            // 400'000 is the middle of the times drawn, so both answers come up.
            EXPECT_EQ(
                confirmeAvant(fil, 400'000),
                std::ranges::any_of(
                    attendu, [](const Msg& msg) { return !msg.enAttente() && msg.time < 400'000; }))
                << contexte;
            verifierIndex(fil, contexte);
            verifierEtendue(fil.prendreEtendue(), reference, attendu, contexte);
            // Only now, as the checks above still need the thread from before the step.
            reference = std::move(attendu);
        }
    }
}

} // namespace
} // namespace causoir
