#include "platform/RunError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

TEST(RunErrorTest, InOutMessagesFollowTheCode) {
    struct Case {
        int code;
        const char* message;
    };
    const Case cases[] = {
        {2, "Fichier introuvable"},
        {3, "Nom de fichier incorrect"},
        {4, "Trop de fichiers ouverts"},
        {5, "Accès au fichier refusé"},
        {100, "Lecture au-delà de la fin de fichier"},
        {101, "Disque plein"},
        {106, "Saisie numérique incorrecte"},
        {32, "Erreur E/S 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        InOutError error(c.code);
        EXPECT_STREQ(error.what(), c.message);
        EXPECT_EQ(error.code(), c.code);
    }
}

TEST(RunErrorTest, ErrnoMapsToTheRunTimeCodes) {
    EXPECT_EQ(InOutCodeFromErrno(ENOENT), io_code::kFileNotFound);
    EXPECT_EQ(InOutCodeFromErrno(ENOTDIR), io_code::kPathNotFound);
    EXPECT_EQ(InOutCodeFromErrno(EACCES), io_code::kAccessDenied);
    EXPECT_EQ(InOutCodeFromErrno(ENOSPC), io_code::kDiskFull);
    EXPECT_EQ(InOutCodeFromErrno(EFBIG), io_code::kDiskFull);
}

TEST(RunErrorTest, FileErrorsNameTheFile) {
    EXPECT_STREQ(FileOpenError("/tmp/a b.ngg").what(),
                 "Impossible d'ouvrir le fichier /tmp/a b.ngg");
    EXPECT_STREQ(FileCreateError("x%s.pdb").what(), "Impossible de créer le fichier x%s.pdb");
    EXPECT_STREQ(RangeError().what(), "Erreur de vérification d'étendue");
    EXPECT_STREQ(OverflowError().what(), "Débordement d'entier");
}

TEST(RunErrorTest, ErrorBoxAddsAFullStopAfterCharactersSortingAfterTheDot) {
    EXPECT_EQ(ErrorBoxText("Disque plein"), "Disque plein.");
    EXPECT_EQ(ErrorBoxText("Fichier introuvable."), "Fichier introuvable.");
    EXPECT_EQ(ErrorBoxText("Erreur E/S 32"), "Erreur E/S 32.");  // '2' sorts after '.'
    EXPECT_EQ(ErrorBoxText("Vraiment ?"), "Vraiment ?.");        // '?' sorts after '.'
    EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");                   // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText("a-"), "a-");                         // '-' sorts before '.'
    EXPECT_EQ(ErrorBoxText(""), "");
    EXPECT_EQ(ErrorBoxText("refusé"), "refusé.");  // a non-ASCII last byte sorts after '.'
}

}  // namespace
}  // namespace platform
