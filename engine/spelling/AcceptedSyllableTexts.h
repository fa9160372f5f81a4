// Every text of at most six letters that expands to a pinyin syllable (the shorthands of
// PinyinText.h undone in every way), written out here so that the syllable test needs no
// start-up work; a test derives the list again from the syllable table and the shorthands.
#pragma once

#include <string_view>

// Ten to a line, as the test prints the list when it differs.
// clang-format off
inline constexpr std::string_view kAcceptedSyllableSpellings[] = {
    "a", "ag", "ai", "an", "ang", "ao", "ba", "bag", "bai", "ban",
    "bang", "bao", "beg", "bei", "ben", "beng", "bi", "bian", "biao", "bie",
    "big", "bin", "bing", "bio", "bo", "bu", "ca", "cag", "cai", "can",
    "cang", "cao", "ce", "ceg", "cen", "ceng", "cha", "chag", "chai", "chan",
    "chang", "chao", "che", "cheg", "chen", "cheng", "chi", "chog", "chong", "chou",
    "chu", "chuag", "chuai", "chuan", "chuang", "chug", "chui", "chun", "chuo", "ci",
    "cog", "cong", "cou", "cu", "cuan", "cui", "cun", "cuo", "da", "dag",
    "dai", "dan", "dang", "dao", "de", "deg", "dei", "deng", "di", "dia",
    "dian", "diao", "die", "dig", "ding", "dio", "diu", "dog", "dong", "dou",
    "du", "duan", "dui", "dun", "duo", "e", "en", "er", "fa", "fag",
    "fan", "fang", "feg", "fei", "fen", "feng", "fo", "fou", "fu", "ga",
    "gag", "gai", "gan", "gang", "gao", "ge", "geg", "gei", "gen", "geng",
    "gog", "gong", "gou", "gu", "gua", "guag", "guai", "guan", "guang", "gug",
    "gui", "gun", "guo", "ha", "hag", "hai", "han", "hang", "hao", "he",
    "heg", "hei", "hen", "heng", "hog", "hong", "hou", "hu", "hua", "huag",
    "huai", "huan", "huang", "hug", "hui", "hun", "huo", "ji", "jia", "jiag",
    "jian", "jiang", "jiao", "jie", "jig", "jin", "jing", "jio", "jiog", "jiong",
    "jiu", "ju", "juan", "jue", "jun", "jv", "jvan", "jve", "jvn", "ka",
    "kag", "kai", "kan", "kang", "kao", "ke", "keg", "ken", "keng", "kog",
    "kong", "kou", "ku", "kua", "kuag", "kuai", "kuan", "kuang", "kug", "kui",
    "kun", "kuo", "la", "lag", "lai", "lan", "lang", "lao", "le", "leg",
    "lei", "leng", "li", "lia", "liag", "lian", "liang", "liao", "lie", "lig",
    "lin", "ling", "lio", "liu", "lo", "log", "long", "lou", "lu", "luan",
    "lue", "lun", "luo", "lv", "ma", "mag", "mai", "man", "mang", "mao",
    "me", "meg", "mei", "men", "meng", "mi", "mian", "miao", "mie", "mig",
    "min", "ming", "mio", "miu", "mo", "mou", "mu", "na", "nag", "nai",
    "nan", "nang", "nao", "ne", "neg", "nei", "nen", "neng", "ni", "niag",
    "nian", "niang", "niao", "nie", "nig", "nin", "ning", "nio", "niu", "nog",
    "nong", "nou", "nu", "nuan", "nue", "nuo", "nv", "o", "ou", "pa",
    "pag", "pai", "pan", "pang", "pao", "peg", "pei", "pen", "peng", "pi",
    "pian", "piao", "pie", "pig", "pin", "ping", "pio", "po", "pou", "pu",
    "qi", "qia", "qiag", "qian", "qiang", "qiao", "qie", "qig", "qin", "qing",
    "qio", "qiog", "qiong", "qiu", "qu", "quan", "que", "qun", "qv", "qvan",
    "qve", "qvn", "rag", "ran", "rang", "rao", "re", "reg", "ren", "reng",
    "ri", "rog", "rong", "rou", "ru", "ruan", "rui", "run", "ruo", "sa",
    "sag", "sai", "san", "sang", "sao", "se", "seg", "sen", "seng", "sha",
    "shag", "shai", "shan", "shang", "shao", "she", "sheg", "shei", "shen", "sheng",
    "shi", "shou", "shu", "shua", "shuag", "shuai", "shuan", "shuang", "shug", "shui",
    "shun", "shuo", "si", "sog", "song", "sou", "su", "suan", "sui", "sun",
    "suo", "ta", "tag", "tai", "tan", "tang", "tao", "te", "teg", "tei",
    "teng", "ti", "tian", "tiao", "tie", "tig", "ting", "tio", "tog", "tong",
    "tou", "tu", "tuan", "tui", "tun", "tuo", "wa", "wag", "wai", "wan",
    "wang", "weg", "wei", "wen", "weng", "wo", "wu", "xi", "xia", "xiag",
    "xian", "xiang", "xiao", "xie", "xig", "xin", "xing", "xio", "xiog", "xiong",
    "xiu", "xu", "xuan", "xue", "xun", "xv", "xvan", "xve", "xvn", "ya",
    "yag", "yan", "yang", "yao", "ye", "yi", "yig", "yin", "ying", "yog",
    "yong", "you", "yu", "yuan", "yue", "yun", "yv", "yvan", "yve", "yvn",
    "za", "zag", "zai", "zan", "zang", "zao", "ze", "zeg", "zei", "zen",
    "zeng", "zha", "zhag", "zhai", "zhan", "zhang", "zhao", "zhe", "zheg", "zhei",
    "zhen", "zheng", "zhi", "zhog", "zhong", "zhou", "zhu", "zhua", "zhuag", "zhuai",
    "zhuan", "zhuang", "zhug", "zhui", "zhun", "zhuo", "zi", "zog", "zong", "zou",
    "zu", "zuan", "zui", "zun", "zuo",
};
// clang-format on
