namespace zorlog {}
