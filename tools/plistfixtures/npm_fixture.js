// Prints npm.plist with the npm package `plist` (see make_fixtures.sh).
const plist = require('plist');

process.stdout.write(plist.build({
  levelNumber: 7,
  whole: 3,
  negativeZero: -0,
  maxSafe: 2 ** 53,
  ratio: 2.5,
  huge: 1e300,
  notANumber: NaN,
  infinite: Infinity,
  name: 'Pi\u00f1ata & <Reef> ]]>',
  // Written as a character reference.
  lines: 'one\r\ntwo',
  blob: Buffer.from([0, 1, 2, 255]),
  when: new Date(Date.UTC(2024, 1, 29, 12, 30, 5)),
  // null and undefined are left out.
  dropped: null,
  list: [1, null, 'two', {}],
  emptyList: [],
  nested: {flag: true, off: false},
}) + '\n');
