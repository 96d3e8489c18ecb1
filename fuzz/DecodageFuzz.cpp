// A server frame parsed as the client parses them, then read by every record decoder and
// lenient reader, written back, and qualified and stripped for every service. Beyond not
// failing: decoded records keep their documented bounds, numbers written as text read back as
// the same number, the writer's JSON reads back as the object, qualifying is never done twice,
// and stripping undoes qualifying where the identifier does not already begin with the prefix.
#include "Verifier.hpp"
#include "model/AnalyseJson.hpp"
#include "model/Decodage.hpp"
#include "model/LectureJson.hpp"
#include "model/Prefixes.hpp"

#include <boost/json/parse.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace causoir {
namespace {

void decoder(const boost::json::object& objet) {
    const Conv conv = lireConv(objet);
    verifier(conv.mentions >= 0);
    const Msg msg = lireMsg(objet);
    for (const Reaction& reaction : msg.reactions)
        verifier(!reaction.emoji.empty());
    if (const auto texte = texteSysteme(chaine(objet, "system")))
        verifier(msg.text == *texte);
    for (const auto* item : objets(objet, "items"))
        decoder(*item);
    if (const auto* item = objet.if_contains("item"); item && item->is_object())
        decoder(item->get_object());
}

void lireChaqueCle(const boost::json::object& objet) {
    for (const auto& [cle, valeur] : objet) {
        const auto texte = chaine(objet, cle);
        if (const auto* nombre = valeur.if_double(); nombre && std::isfinite(*nombre)) {
            double relu = 0;
            const auto fin = texte.data() + texte.size();
            verifier(std::from_chars(texte.data(), fin, relu).ptr == fin && relu == *nombre);
        }
        entier(objet, cle);
        booleen(objet, cle);
        chaines(objet, cle);
        objets(objet, cle);
    }
    erreurServeur(objet);
}

// Equal as JSON, doubles within the reader's rounding. The reader gives NaN for some numbers
// (such as 0e400), and each NaN equals itself here.
bool memeJson(const boost::json::value& a, const boost::json::value& b) {
    if (a.is_double() || b.is_double()) {
        if (!a.is_number() || !b.is_number())
            return false;
        const double x = a.to_number<double>(), y = b.to_number<double>();
        return x == y || (std::isnan(x) && std::isnan(y)) ||
               std::fabs(x - y) <= 1e-15 * std::fmax(std::fabs(x), std::fabs(y));
    }
    if (a.kind() != b.kind())
        return a.is_number() && b.is_number() && a.to_number<double>() == b.to_number<double>();
    if (a.is_object()) {
        const auto &oa = a.get_object(), &ob = b.get_object();
        if (oa.size() != ob.size())
            return false;
        for (const auto& [cle, valeur] : oa)
            if (const auto* autre = ob.if_contains(cle); !autre || !memeJson(valeur, *autre))
                return false;
        return true;
    }
    if (a.is_array()) {
        const auto &ta = a.get_array(), &tb = b.get_array();
        if (ta.size() != tb.size())
            return false;
        for (std::size_t i = 0; i < ta.size(); ++i)
            if (!memeJson(ta[i], tb[i]))
                return false;
        return true;
    }
    return a == b;
}

// What the client writes must read back as the same object with any standard JSON reader.
void ecrire(const boost::json::object& objet) {
    const auto texte = enJSON(objet);
    verifier(texte.find('\n') == std::string::npos);
    boost::system::error_code erreur;
    const auto relu = boost::json::parse(texte, erreur);
    verifier(!erreur && relu.is_object());
    verifier(texte == "{}" || memeJson(objet, relu));
}

const boost::json::string* texteDe(const boost::json::object& objet, std::string_view cle) {
    const auto* valeur = objet.if_contains(cle);
    return valeur ? valeur->if_string() : nullptr;
}

void qualifier(const boost::json::object& objet, Service service) {
    const auto qualifie = prefixerIds(objet, service);
    verifier(memeJson(prefixerIds(qualifie, service), qualifie));
    const auto retire = retirerPrefixes(qualifie, service);
    const auto prefixe = service.prefixe();
    for (const std::string_view cle : {"conv", "media_id"}) {
        const auto* avant = texteDe(objet, cle);
        if (avant && (prefixe.empty() || !avant->starts_with(prefixe)))
            verifier(*texteDe(retire, cle) == *avant);
        // A qualified identifier, stripped for a command and qualified again, comes back.
        const auto* tenu = texteDe(qualifie, cle);
        if (tenu && tenu->starts_with(prefixe) && tenu->size() > prefixe.size() &&
            !std::string_view(*tenu).substr(prefixe.size()).starts_with(prefixe)) {
            const boost::json::object seul{{cle, *tenu}};
            verifier(prefixerIds(retirerPrefixes(seul, service), service) == seul);
        }
    }
}

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace causoir;
    const auto objet = analyserObjet({reinterpret_cast<const char*>(donnees), taille});
    if (!objet)
        return 0;
    decoder(*objet);
    lireChaqueCle(*objet);
    ecrire(*objet);
    for (const Service service : Service::tous())
        qualifier(*objet, service);
    return 0;
}
