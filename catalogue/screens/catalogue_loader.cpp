#include "catalogue/screens/catalogue_loader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/alert.h"
#include "common/colors.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

void tellCatalogueTooLong(Ui& ui) {
  showAlert(ui, Alert{12, 10, 16, 66, LIGHT_GREY, ALERT_COLOR, LIGHT_GREY,
                      {{13, 12, "Soubor prom.vlr obsahuje vice nez 2500 hvezd."},
                       {14, 12, "Nahral jsem prvnich 2500, ostatni nebyly nahrany."},
                       {15, 12, "Zmackni klavesu..."}},
                      true, false});
}

// ".." and the first 12 characters of the record just read, at row 10, column 53.
void showProgress(Ui& ui, std::string_view record) {
  char text[2 + NAME_COLUMNS] = {'.', '.'};
  const std::string_view name = record.substr(0, NAME_COLUMNS);
  std::copy(name.begin(), name.end(), text + 2);
  ui.writeAt(10, 53, std::string_view(text, 2 + name.size()));
}

}  // namespace

void loadStarCatalogue(Session& s, StarCatalogue& catalogue, InputFile& file) {
  Ui& ui = s.ui;
  catalogue.clear();
  catalogue.reserve(0);  // room for the records; their texts need none
  const std::string_view fileText = file.text();
  // Each record read is shown over the one before, but what the terminal shows is the
  // screen as it is when it is next shown: so the record read last is written when the
  // loading ends, however it ends (the end of the file, the alert of too many stars, a
  // failure), rather than 2500 writes nobody could see. The records stay in the file's
  // text, which the catalogue keeps at the end as well.
  struct Ending {
    Ui& ui;
    StarCatalogue& catalogue;
    InputFile& file;
    std::optional<std::string_view> unshown;  // the record read last, not written yet
    void showRecord() {
      if (unshown) showProgress(ui, *unshown);
      unshown.reset();
    }
    ~Ending() {
      showRecord();
      catalogue.keepFileText(file.releaseText());
    }
  } ending{ui, catalogue, file, std::nullopt};
  while (!file.atEnd()) {
    if (catalogue.count == MAX_STARS) {
      ending.showRecord();
      tellCatalogueTooLong(ui);
      break;
    }
    s.checkpoint(CP_CATALOGUE_RECORD_READ);
    // A read that fails does so before it touches the field shown last.
    ending.unshown = file.readFieldView();
    s.checkpoint(CP_CATALOGUE_NAME_TRIMMED);
    addCatalogueRecord(catalogue, *ending.unshown, fileText);
  }
}

}  // namespace zorlog
