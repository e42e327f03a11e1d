#include "archive/postgresql_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/archive_store.h"
#include "archive/test_archive_back_end.h"

namespace zorlog {
namespace {

TEST(PostgresqlUrl, ShowsEverythingButThePassword) {
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"postgresql://group:s3cret@archive.example:5432/zorlog", "postgresql://group:***@archive.example:5432/zorlog"},
      {"postgres://group:pa:ss@w@rd@host/db", "postgres://group:***@host/db"},
      {"postgresql://group@host/db", "postgresql://group@host/db"},
      {"postgresql://host:5432/db", "postgresql://host:5432/db"},
      {"postgresql://group:@host/db", "postgresql://group:***@host/db"},
      {"postgresql://group@host/db?sslmode=require&password=s3cret", "postgresql://group@host/db?sslmode=require&password=***"},
      {"postgresql://host/db?password=s3cret&user=group", "postgresql://host/db?password=***&user=group"},
      // All between "://" and the last "@" is the user information, never shown whole.
      {"postgresql://host/db?application_name=x@y:z", "postgresql://***@y:z"},
      {"postgresql://bob:SECRET@pw@127.0.0.1:1/z", "postgresql://bob:***@127.0.0.1:1/z"},
  };
  for (const auto& c : cases) EXPECT_EQ(urlWithoutPassword(c.url), c.shown) << c.url;
}

// URLs that libpq cannot read, or that once showed their password in its messages: no
// message holds the text between "://" and the last "@" (nor a password of its own), each
// is one line, and a URL that cannot be read is named without its user information.
TEST(PostgresqlUrl, NoMessageHoldsTheUserInformationOfAMalformedUrl) {
  const struct {
    const char* url;
    const char* secret;
    const char* begins;  // the message's start
  } cases[] = {
      {"postgresql://bob:s3cret PW@[::1", "bob:s3cret PW", "postgresql://***@[::1: the database URL cannot be read: "},
      {"postgresql://bob:pw%zzSECRET@127.0.0.1:1/z", "pw%zzSECRET",
       "postgresql://***@127.0.0.1:1/z: the database URL cannot be read: its user information holds a \"%\""},
      {"postgresql://bob:SECRET@pw@127.0.0.1:1/z", "SECRET@pw", "postgresql://bob:***@127.0.0.1:1/z: cannot connect: "},
      {"postgresql://bob:sec/ret@127.0.0.1:1/z", "sec", "postgresql://bob:***@127.0.0.1:1/z: cannot connect: "},
      {"postgresql://bob:s3cretpw@127.0.0.1:notaport/z", "s3cretpw", "postgresql://"},
      {"postgresql://bob:s3cretpw@", "s3cretpw", "postgresql://"},
      {"postgresql://bob:s3cretpw@127.0.0.1:1/z?nosuchoption=1", "s3cretpw", "postgresql://"},
      {"postgresql://bob:s3cretpw@127.0.0.1:1/z?sslmode=bogus", "s3cretpw", "postgresql://"},
      {"postgresql://bob:s3cret%20pw@127.0.0.1:1/z", "s3cret pw", "postgresql://bob:***@127.0.0.1:1/z: cannot connect: "},
      {"postgresql://127.0.0.1:1/z?password=s3cretpw&user=bob", "s3cretpw", "postgresql://127.0.0.1:1/z?password=***"},
      {"postgres://:s3cretpw@[::1]:1/z", "s3cretpw", "postgres://:***@[::1]:1/z: cannot connect: "},
  };
  for (const auto& c : cases) {
    const std::string url = c.url;
    const std::string information = url.substr(url.find("://") + 3, url.rfind('@') - url.find("://") - 3);
    for (const ArchiveAccess access : {ArchiveAccess::READ, ArchiveAccess::WRITE}) {
      try {
        openArchive({url, access});
        ADD_FAILURE() << "opened " << url;
      } catch (const ArchiveError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(message.find(c.secret), std::string::npos) << message;
        if (url.find('@') != std::string::npos) {
          EXPECT_EQ(message.find(information), std::string::npos) << message;
        }
      }
    }
  }
}

TEST(PostgresqlArchive, AServerThatCannotBeReachedIsOneLineWithoutThePassword) {
  // Nothing listens on port 1 of the loopback address.
  for (const ArchiveAccess access : {ArchiveAccess::READ, ArchiveAccess::WRITE}) {
    try {
      openArchive({"postgresql://group:s3cret@127.0.0.1:1/zorlog", access});
      FAIL() << "opened";
    } catch (const ArchiveError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("postgresql://group:***@127.0.0.1:1/zorlog: cannot connect: ", 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    }
  }
}

class PostgresqlServer : public testing::Test {
 protected:
  void SetUp() override {
    const std::string why = backEnd_.unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = backEnd_.freshDatabase();
  }
  void TearDown() override {
    if (!database_.empty()) backEnd_.remove(database_);
  }

  ArchiveBackEnd backEnd_ = postgresqlBackEnd();
  std::string database_;
};

ArchivedLine lineWith(const std::string& text, double julianDate) {
  return {text, "SS Cyg", "SS CYG", "ABC", "ABC", julianDate, "2021-03-15"};
}

// Every byte a line of code page 437 can hold, the backslash and the quotes too, comes back
// as it went in, whatever the database's encoding (here UTF-8, which holds no such bytes
// as text).
TEST_F(PostgresqlServer, KeepsEveryByteOfTheLines) {
  std::string high;
  for (int byte = 0x80; byte <= 0xFF; ++byte) high += static_cast<char>(byte);
  const std::string texts[] = {"SS Cyg \\ ' \" \\\\N \\x41 " + high, "R Cas \x8e\x99\x9a", "plain"};
  {
    auto archive = openArchive({database_, ArchiveAccess::WRITE});
    archive->beginImport("od\x8e" "BC.dat", "2026-12-31 19:00:00", FileRole::EXPORT);
    std::vector<ArchivedLine> lines;
    for (int i = 0; i < 3; ++i) lines.push_back(lineWith(texts[i], 2459289.5 + i));
    lines[1].star = "R \x8e";
    lines[1].starKey = "R \x8e";
    EXPECT_EQ(archive->storeLines(lines), 3);
    archive->commitImport({3, 0, 0});
  }
  auto archive = openArchive({database_, ArchiveAccess::READ});
  std::vector<std::string> back;
  archive->forEachLine({}, [&](const std::string& text) { back.push_back(text); });
  EXPECT_EQ(back, std::vector<std::string>(std::begin(texts), std::end(texts)));
  back.clear();
  archive->forEachLine({std::string("R \x8e"), {}, {}, {}}, [&](const std::string& text) { back.push_back(text); });
  EXPECT_EQ(back, std::vector<std::string>{texts[1]});
  ASSERT_EQ(archive->sources().size(), 1u);
  EXPECT_EQ(archive->sources()[0].name, "od\x8e" "BC.dat");
}

// The lines stored before the keys existed get them from the migration, as archiveKey()
// makes them: a-z in upper case, every other byte as it is.
TEST_F(PostgresqlServer, TheMigrationGivesTheKeysArchiveKeyGives) {
  const std::string star = "ss cyg \x82\xe9 \\x";
  {
    auto archive = openArchive({database_, ArchiveAccess::WRITE, 1});
    EXPECT_EQ(archive->schemaVersion(), 1);
    archive->beginImport("old.dat", "2020-01-01 00:00:00", FileRole::EXPORT);
    ArchivedLine line = lineWith("an old line", 2458849.5);
    line.star = star;
    line.observer = "abc\xff";
    archive->storeLines({line});
    archive->commitImport({1, 0, 0});
  }
  auto archive = openArchive({database_, ArchiveAccess::WRITE});
  EXPECT_EQ(archive->schemaVersion(), ARCHIVE_SCHEMA_VERSION);
  std::vector<std::string> found;
  archive->forEachLine({archiveKey(star), archiveKey("abc\xff"), {}, {}},
                       [&](const std::string& text) { found.push_back(text); });
  EXPECT_EQ(found, std::vector<std::string>{"an old line"});
}

// An import that is not committed (its process gone, its connection closed) leaves nothing.
TEST_F(PostgresqlServer, AnImportNotCommittedLeavesNothing) {
  {
    auto archive = openArchive({database_, ArchiveAccess::WRITE});
    archive->beginImport("cut.dat", "2026-12-31 19:00:00", FileRole::EXPORT);
    archive->storeLines({lineWith("a line", 2459289.5)});
  }
  EXPECT_EQ(backEnd_.number(database_, "SELECT count(*) FROM lines"), 0);
  EXPECT_EQ(backEnd_.number(database_, "SELECT count(*) FROM sources"), 0);
}

}  // namespace
}  // namespace zorlog
