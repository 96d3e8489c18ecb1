/*
 * Checks the two directions of id translation: prefixerIds adds the prefix of a service to ids at
 * any depth, and retirerPrefixes removes it from the top level only. Both sides of a comparison
 * are parsed first, so the layout of the fixtures does not matter.
 */
#include "model/Prefixes.hpp"

#include "model/ObjetJson.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace causoir {
namespace {

struct Cas {
    std::string entree;
    std::string attendu;
};

TEST(Prefixes, PrefixerIdsQualifieConvMediaEtIdDansLesItems) {
    // An id that already has the prefix is not given a second one, and empty or non-string values
    // stay as they are. An array nested in "items" still counts as items, while an object under
    // "conv" keeps its "id" and has only its inner "conv" qualified.
    const std::vector<Cas> cas{
        {R"({"ev":"conversations","items":[{"id":"12","name":"Ana"}]})",
         R"({"ev":"conversations","items":[{"id":"m:12","name":"Ana"}]})"},
        {R"({"id":"7","conv":"5"})", R"({"id":"7","conv":"m:5"})"},
        {R"({"conv":"m:5"})", R"({"conv":"m:5"})"},
        {R"({"conv":""})", R"({"conv":""})"},
        {R"({"conv":5,"media_id":null})", R"({"conv":5,"media_id":null})"},
        // "id" only under "item"/"items"; any other key resets, "conv" and "media_id" everywhere.
        {R"({"item":{"id":"1","conv":"2","reactions":[{"id":"3"}],
                     "attachments":[{"media_id":"4","id":"5"}],
                     "extra":{"items":[{"id":"6"}]}}})",
         R"({"item":{"id":"m:1","conv":"m:2","reactions":[{"id":"3"}],
                     "attachments":[{"media_id":"m:4","id":"5"}],
                     "extra":{"items":[{"id":"m:6"}]}}})"},
        {R"({"items":[[{"id":"1"}],"2",{"id":9}]})", R"({"items":[[{"id":"m:1"}],"2",{"id":9}]})"},
        {R"({"conv":{"id":"1","conv":"2"}})", R"({"conv":{"id":"1","conv":"m:2"}})"},
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(prefixerIds(objetJson(entree), Service::messenger), objetJson(attendu)) << entree;
}

TEST(Prefixes, GoogleNeQualifieNiNeRetireRien) {
    // The prefix of google is empty, so even ids that look like those of another service pass
    // through unchanged.
    const auto objet = objetJson(R"({"conv":"5","items":[{"id":"m:1"}],"msg":"m:2"})");
    EXPECT_EQ(prefixerIds(objet, Service::google), objet);
    EXPECT_EQ(retirerPrefixes(objet, Service::google), objet);
}

TEST(Prefixes, RetirerPrefixesNeToucheQueLesClesDuHaut) {
    // Only the prefix of the given service is removed, so "x:1" stays under signal, and "s:" alone
    // becomes empty. "key" and "text" are not ids and keep their "s:".
    const std::vector<Cas> cas{
        {R"({"conv":"s:9","msg":"s:4","id":"x:1","media_id":5})",
         R"({"conv":"9","msg":"4","id":"x:1","media_id":5})"},
        {R"({"media_id":"s:m","id":"s:","key":"s:k","text":"s:bonjour"})",
         R"({"media_id":"m","id":"","key":"s:k","text":"s:bonjour"})"},
        {R"({"conv":"9","opts":{"conv":"s:1"}})", R"({"conv":"9","opts":{"conv":"s:1"}})"},
        {R"({"conv":"s:58213","msg":"s:58213-902-un-identifiant-plus-long-que-le-tampon"})",
         R"({"conv":"58213","msg":"58213-902-un-identifiant-plus-long-que-le-tampon"})"},
    };
    for (const auto& [entree, attendu] : cas)
        EXPECT_EQ(retirerPrefixes(objetJson(entree), Service::signal), objetJson(attendu))
            << entree;
}

} // namespace
} // namespace causoir
