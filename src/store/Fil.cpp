/*
 * Keeps a thread's messages in a deque, with two indexes from identifiers to ranks. Every edit
 * goes through remplacer, which takes the old messages out of the indexes, renumbers the shorter
 * side, changes the deque, then indexes the new messages and updates the disorder count and the
 * changed span. The order matters, because ranks are computed from base_ and from positions as
 * they stand at that moment. A repeated identifier sets doublons_, and lookups then walk the deque
 * until a later edit rebuilds the indexes without a repeat.
 */
#include "store/Fil.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace causoir {

namespace {

// Equal times are in order, and a pending message may follow anything; a confirmed one after a
// pending one is out of order.
bool horsOrdre(const Msg& avant, const Msg& apres) {
    if (apres.enAttente())
        return false;
    return avant.enAttente() || avant.time > apres.time;
}

std::optional<std::size_t> premier(const std::deque<Msg>& messages, std::string_view cle,
                                   std::string Msg::*champ) {
    const auto trouve =
        std::ranges::find_if(messages, [&](const Msg& msg) { return msg.*champ == cle; });
    if (trouve == messages.end())
        return std::nullopt;
    return static_cast<std::size_t>(trouve - messages.begin());
}

} // namespace

Fil::Fil(std::initializer_list<Msg> messages)
    : Fil(std::vector<Msg>(messages)) {}

Fil::Fil(std::vector<Msg> messages) {
    remplacer(0, 0, std::move(messages));
}

std::optional<std::size_t> Fil::position(std::string_view id) const {
    // Only confirmed messages odd enough to have no identifier are not indexed.
    if (id.empty() || doublons_)
        return premier(messages_, id, &Msg::id);
    const auto trouve = ids_.find(id);
    if (trouve == ids_.end())
        return std::nullopt;
    return static_cast<std::size_t>(trouve->second - base_);
}

std::optional<std::size_t> Fil::positionTmp(std::string_view tmpId) const {
    if (tmpId.empty())
        return std::nullopt;
    if (doublons_)
        return premier(messages_, tmpId, &Msg::tmpId);
    const auto trouve = tmpIds_.find(tmpId);
    if (trouve == tmpIds_.end())
        return std::nullopt;
    return static_cast<std::size_t>(trouve->second - base_);
}

std::size_t Fil::confirmes() const {
    // Walks back over the pending tail only, so the cost is the number of pending messages. It
    // relies on thread order: two confirmed then one pending give 2.
    const auto attente = std::ranges::find_if_not(messages_.rbegin(), messages_.rend(),
                                                  [](const Msg& msg) { return msg.enAttente(); });
    return static_cast<std::size_t>(messages_.rend() - attente);
}

void Fil::remplacer(std::size_t debut, std::size_t fin, std::vector<Msg> nouveaux) {
    const std::size_t nombre = nouveaux.size();
    // The pairs joining the edit to its neighbours change too, so counting starts one message
    // earlier. Replacing [3, 5) takes off the pairs (2, 3), (3, 4) and (4, 5).
    const std::size_t voisin = debut > 0 ? debut - 1 : 0;
    desordres_ -= desordresEntre(voisin, fin);
    for (std::size_t i = debut; i < fin; ++i)
        desindexer(i);

    // Renumber the shorter side: the part before moves its base, the part after its ranks.
    const auto ecart = static_cast<std::int64_t>(nombre) - static_cast<std::int64_t>(fin - debut);
    if (ecart != 0) {
        // The entries are shifted before base_ moves, since decaler recognises them by their
        // present rank. Putting two messages in front of a long thread shifts no entry: base_ goes
        // from 0 to -2, and the former first message, still of rank 0, is found at position 2.
        if (debut < messages_.size() - fin) {
            for (std::size_t i = 0; i < debut; ++i)
                decaler(i, -ecart);
            base_ -= ecart;
        } else {
            for (std::size_t i = fin; i < messages_.size(); ++i)
                decaler(i, ecart);
        }
    }

    // The common part is overwritten in place and only the difference is inserted or erased: five
    // messages for three overwrite three and insert two.
    const std::size_t communs = std::min(nombre, fin - debut);
    std::move(nouveaux.begin(), nouveaux.begin() + static_cast<std::ptrdiff_t>(communs),
              messages_.begin() + static_cast<std::ptrdiff_t>(debut));
    const auto suite = messages_.begin() + static_cast<std::ptrdiff_t>(debut + communs);
    if (nombre > communs)
        messages_.insert(
            suite, std::make_move_iterator(nouveaux.begin() + static_cast<std::ptrdiff_t>(communs)),
            std::make_move_iterator(nouveaux.end()));
    else
        messages_.erase(suite, messages_.begin() + static_cast<std::ptrdiff_t>(fin));

    // With repeats, an entry taken out may have hidden another message of the same identifier, so
    // everything is indexed anew. This is also where doublons_ can become false again.
    if (doublons_) {
        reindexer();
    } else {
        for (std::size_t i = debut; i < debut + nombre; ++i)
            indexer(i);
    }
    desordres_ += desordresEntre(voisin, debut + nombre);
    const Etendue ici{debut, fin, debut + nombre};
    // Edits not yet collected merge into one span: two messages inserted at 0, then one at 5, give
    // {0, 3, 6}.
    etendue_ = etendue_ ? etendue_->puis(ici) : ici;
}

void Fil::ajouter(Msg message) {
    // An initializer list would copy the message; pushing it moves it.
    std::vector<Msg> un;
    un.push_back(std::move(message));
    remplacer(messages_.size(), messages_.size(), std::move(un));
}

void Fil::indexer(std::size_t position) {
    const Msg& msg = messages_[position];
    // try_emplace keeps the rank already there, so a repeat only raises the flag. Empty
    // identifiers are not indexed and never count as repeats.
    if (!msg.id.empty() && !ids_.try_emplace(msg.id, rang(position)).second)
        doublons_ = true;
    if (!msg.tmpId.empty() && !tmpIds_.try_emplace(msg.tmpId, rang(position)).second)
        doublons_ = true;
}

void Fil::desindexer(std::size_t position) {
    const Msg& msg = messages_[position];
    const auto oublier = [&](Index& index, const std::string& cle) {
        const auto trouve = index.find(cle);
        // The entry is erased only if it is this message's own; with a repeated identifier it may
        // belong to another message.
        if (trouve != index.end() && trouve->second == rang(position))
            index.erase(trouve);
    };
    oublier(ids_, msg.id);
    oublier(tmpIds_, msg.tmpId);
}

void Fil::decaler(std::size_t position, std::int64_t ecart) {
    const Msg& msg = messages_[position];
    const auto deplacer = [&](Index& index, const std::string& cle) {
        const auto trouve = index.find(cle);
        if (trouve != index.end() && trouve->second == rang(position))
            trouve->second += ecart;
    };
    if (!msg.id.empty())
        deplacer(ids_, msg.id);
    if (!msg.tmpId.empty())
        deplacer(tmpIds_, msg.tmpId);
}

void Fil::reindexer() {
    ids_.clear();
    tmpIds_.clear();
    doublons_ = false;
    for (std::size_t i = 0; i < messages_.size(); ++i)
        indexer(i);
}

std::size_t Fil::desordresEntre(std::size_t debut, std::size_t fin) const {
    std::size_t nombre = 0;
    // The last message has no neighbour after it, hence the second bound.
    for (std::size_t i = debut; i < fin && i + 1 < messages_.size(); ++i)
        nombre += horsOrdre(messages_[i], messages_[i + 1]) ? 1 : 0;
    return nombre;
}

} // namespace causoir
